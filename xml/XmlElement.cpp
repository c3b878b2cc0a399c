/*
 * Reads attributes by name, as text or as a strict 32-bit integer. Both readers go through one
 * lookup that throws for a null element or an absent attribute, so they only handle attributes
 * that exist. The integer reader then trims, takes the sign and accumulates digits.
 */
#include "xml/XmlElement.h"

#include <limits>
#include <string>
#include <string_view>

#include "xml/XmlError.h"

namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's characters and must not outlive them.
std::string_view TrimXmlSpace(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

pugi::xml_attribute XmlElement::Attribute(const char* name) const {
    if (!m_element) throw XmlError(XmlErrorCode::NotAnElement, "attribute read on a node that is no element");
    // A null name counts as a missing attribute, so callers that get past this lookup can use name
    // in their messages.
    const pugi::xml_attribute attribute = name ? m_element.attribute(name) : pugi::xml_attribute();
    if (!attribute) {
        throw XmlError(XmlErrorCode::MissingAttribute,
                       std::string("element <") + m_element.name() + "> has no attribute '" + (name ? name : "") + "'");
    }
    return attribute;
}

CString XmlElement::GetAttributeText(const char* name) const { return CString(Attribute(name).value()); }

std::int32_t XmlElement::GetAttributeInt32(const char* name) const {
    const pugi::xml_attribute attribute = Attribute(name);
    std::string_view text = TrimXmlSpace(attribute.value());
    const auto notANumber = [&] {
        return XmlError(XmlErrorCode::NotANumber,
                        std::string("attribute '") + name + "' is not a number: '" + attribute.value() + "'");
    };
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Blank text and a lone sign both end here.
    if (text.empty()) throw notANumber();
    // Accumulate as a negative value: its range holds every int32 magnitude.
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') throw notANumber();
        // After an overflow the digits are still checked but no longer added: 99999999999x is
        // reported as not a number, and value cannot overflow 64 bits.
        if (!overflow) {
            value = value * 10 - (c - '0');
            overflow = value < kMin;
        }
    }
    // 2147483648 passes the kMin check as a negative, then exceeds the maximum once flipped;
    // -2147483648 is accepted.
    if (!negative) value = -value;
    if (overflow || value > std::numeric_limits<std::int32_t>::max()) {
        throw XmlError(XmlErrorCode::NumberOutOfRange,
                       std::string("attribute '") + name + "' is out of 32-bit range: '" + attribute.value() + "'");
    }
    return static_cast<std::int32_t>(value);
}
