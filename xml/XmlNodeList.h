// The result of an XPath selection: the selected nodes in document order,
// read by zero-based index. Holds a reference to its document.
#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "xml/XmlNode.h"

class XmlNodeList {
public:
    XmlNodeList() = default;
    XmlNodeList(std::shared_ptr<const pugi::xml_document> document, std::vector<pugi::xml_node> nodes)
        : m_document(std::move(document)), m_nodes(std::move(nodes)) {}

    int GetLength() const noexcept { return static_cast<int>(m_nodes.size()); }
    // The node at that index; an empty node for an index outside the list.
    XmlNode GetItem(int index) const;

private:
    std::shared_ptr<const pugi::xml_document> m_document;  // keeps the nodes' tree alive
    std::vector<pugi::xml_node> m_nodes;                   // in document order
};
