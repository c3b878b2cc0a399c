/*
 * Turns a node into an element handle that co-owns the document.
 */
#include "xml/XmlNode.h"

XmlElement XmlNode::AsElement() const {
    if (!IsElement()) return XmlElement();
    return XmlElement(m_document, m_node);
}
