/*
 * Evaluates an XPath query on the shared tree and returns the matches as a list that co-owns it,
 * turning pugixml's exception into XmlError.
 */
#include "xml/XmlDocument.h"

#include <string>
#include <vector>

#include "xml/XmlError.h"

XmlNodeList XmlDocument::SelectNodes(const char* xpath) const {
    if (!m_document) throw XmlError(XmlErrorCode::EmptyDocument, "query on an empty XML document");
    if (!xpath) throw XmlError(XmlErrorCode::InvalidXPath, "no XPath expression");
    pugi::xpath_node_set selected;
    try {
        selected = m_document->select_nodes(xpath);
    } catch (const pugi::xpath_exception& e) {
        throw XmlError(XmlErrorCode::InvalidXPath, std::string("XPath '") + xpath + "': " + e.what());
    }
    selected.sort();  // document order, whatever order the evaluation produced
    std::vector<pugi::xml_node> nodes;
    nodes.reserve(selected.size());
    // An attribute match keeps its slot as a null node, so the list length still equals the number
    // of matches.
    for (const pugi::xpath_node& item : selected) nodes.push_back(item.node());  // null for attribute results
    return XmlNodeList(m_document, std::move(nodes));
}
