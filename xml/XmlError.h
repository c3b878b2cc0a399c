// The failure raised by document queries and attribute reads: a code saying
// what went wrong, so that a reader can decide which failures end its work.
#pragma once

#include <stdexcept>
#include <string>

enum class XmlErrorCode {
    EmptyDocument,     // a query on a document that was never loaded
    InvalidXPath,      // the expression does not parse or selects no node set
    NotAnElement,      // an attribute read through an empty element handle
    MissingAttribute,  // the element has no attribute of that name
    NotANumber,        // the attribute text is not a decimal integer
    NumberOutOfRange,  // the attribute is a number outside 32-bit signed range
};

class XmlError : public std::runtime_error {
public:
    XmlError(XmlErrorCode code, const std::string& what) : std::runtime_error(what), m_code(code) {}

    XmlErrorCode Code() const noexcept { return m_code; }

private:
    XmlErrorCode m_code;  // what kind of failure this is
};
