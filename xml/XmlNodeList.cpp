/*
 * Hands out nodes by index, each one co-owning the document.
 */
#include "xml/XmlNodeList.h"

XmlNode XmlNodeList::GetItem(int index) const {
    if (index < 0 || index >= GetLength()) return XmlNode();
    return XmlNode(m_document, m_nodes[static_cast<size_t>(index)]);
}
