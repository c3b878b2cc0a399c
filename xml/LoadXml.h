// Loading XML text into a document: from a "TEXTFILE" resource of a module,
// or from text. Both answer 1 on success and 0 on any failure, leaving the
// document empty after a failure.
#pragma once

#include "afx/CString.h"
#include "afx/Types.h"
#include "xml/XmlDocument.h"

// Parses the TEXTFILE resource nResourceID of hInstance. The resource holds no
// terminator: exactly its bytes are parsed (up to the first zero byte, if any).
// 0 for a null handle, a resource that is missing (or only under another
// type), empty or not loadable, or text that is not well-formed.
int LoadXmlResource(HINSTANCE hInstance, WORD nResourceID, XmlDocument& document);

// Parses the text (UTF-8, up to its first zero byte). Never reads a DTD or an
// external entity. 0 when the text is not a well-formed document.
int LoadXmlText(CString text, XmlDocument& document);
