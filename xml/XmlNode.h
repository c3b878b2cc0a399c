// One node of a document, as a node list hands it out. Empty for an index
// outside the list or a selected attribute. Holds a reference to its document.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "xml/XmlElement.h"

class XmlNode {
public:
    XmlNode() = default;
    XmlNode(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
        : m_document(std::move(document)), m_node(node) {}

    bool IsEmpty() const noexcept { return !m_node; }
    bool IsElement() const noexcept { return m_node.type() == pugi::node_element; }
    // The node viewed as an element: an empty element handle, not a failure,
    // when the node is no element.
    XmlElement AsElement() const;

private:
    std::shared_ptr<const pugi::xml_document> m_document;  // keeps m_node's tree alive
    pugi::xml_node m_node;                                 // null when empty
};
