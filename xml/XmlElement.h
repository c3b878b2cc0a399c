// An element of a document, from which attributes are read by name. Reads
// raise XmlError instead of returning a default, so a missing or malformed
// attribute can never pass for a real value. Holds a reference to its
// document.
#pragma once

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "afx/CString.h"

class XmlElement {
public:
    XmlElement() = default;
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node element)
        : m_document(std::move(document)), m_element(element) {}

    bool IsEmpty() const noexcept { return !m_element; }

    // The attribute's text. Throws XmlError (NotAnElement, MissingAttribute).
    CString GetAttributeText(const char* name) const;
    // The attribute as a decimal 32-bit signed integer: optional white space
    // around an optional sign and at least one digit, nothing else. Throws
    // XmlError (NotAnElement, MissingAttribute, NotANumber, NumberOutOfRange).
    std::int32_t GetAttributeInt32(const char* name) const;

private:
    pugi::xml_attribute Attribute(const char* name) const;

    std::shared_ptr<const pugi::xml_document> m_document;  // keeps m_element's tree alive
    pugi::xml_node m_element;                              // null when empty
};
