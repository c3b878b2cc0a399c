// An owning, reference-counted handle to one parsed XML document. Copies
// share the document; it is freed with the last handle, and node lists and
// element handles taken from it keep it alive too. Empty until a load
// succeeds (LoadXmlText, LoadXmlResource).
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "xml/XmlNodeList.h"

class XmlDocument {
public:
    XmlDocument() = default;
    explicit XmlDocument(std::shared_ptr<pugi::xml_document> document) : m_document(std::move(document)) {}

    bool IsEmpty() const noexcept { return m_document == nullptr; }
    void Reset() noexcept { m_document.reset(); }

    // The nodes that the XPath expression selects, in document order; an empty
    // list when nothing matches. Throws XmlError (EmptyDocument, InvalidXPath).
    XmlNodeList SelectNodes(const char* xpath) const;

private:
    std::shared_ptr<pugi::xml_document> m_document;  // the parsed tree; null while empty
};
