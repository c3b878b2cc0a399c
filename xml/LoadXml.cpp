#include "xml/LoadXml.h"

#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string_view>

#include <pugixml.hpp>

#include "afx/Resources.h"

namespace {

constexpr const char* kTextFileType = "TEXTFILE";

// The parser accepts some input that XML does not allow; these checks reject
// what it lets through: no element or more than one at the top, text outside
// the root element, and an attribute given twice in one element.
bool HasOneRootElement(const pugi::xml_document& document) {
    int elements = 0;
    for (const pugi::xml_node& child : document.children()) {
        switch (child.type()) {
        case pugi::node_element: ++elements; break;
        case pugi::node_pcdata:
        case pugi::node_cdata: return false;
        default: break;
        }
    }
    return elements == 1;
}

bool HasDistinctAttributes(const pugi::xml_node& root) {
    for (pugi::xml_node node = root; node;) {
        if (node.first_attribute() && node.first_attribute().next_attribute()) {
            std::set<std::string_view> names;
            for (const pugi::xml_attribute& attribute : node.attributes()) {
                if (!names.insert(attribute.name()).second) return false;
            }
        }
        // Depth-first walk without recursion, so deep nesting cannot exhaust the stack.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) node = node.parent();
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return true;
}

}  // namespace

int LoadXmlText(CString text, XmlDocument& document) {
    document.Reset();
    try {
        auto parsed = std::make_shared<pugi::xml_document>();
        // The text crosses as a C string: it ends at its first zero byte.
        const std::string_view view = text.View().substr(0, text.View().find('\0'));
        // The default options never read a DTD or expand entities beyond the
        // predefined and numeric ones; parse_fragment keeps top-level text so
        // that the checks above can see it.
        const pugi::xml_parse_result result =
            parsed->load_buffer(view.data(), view.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
        if (!result) return 0;
        if (!HasOneRootElement(*parsed) || !HasDistinctAttributes(parsed->document_element())) return 0;
        document = XmlDocument(std::move(parsed));
        return 1;
    } catch (const std::exception&) {
        document.Reset();
        return 0;
    }
}

int LoadXmlResource(HINSTANCE hInstance, WORD nResourceID, XmlDocument& document) {
    document.Reset();
    if (!hInstance) return 0;
    HRSRC hResInfo = FindResource(hInstance, MAKEINTRESOURCE(nResourceID), kTextFileType);
    if (!hResInfo) return 0;
    HGLOBAL hResData = LoadResource(hInstance, hResInfo);
    const void* pData = hResData ? LockResource(hResData) : nullptr;
    const DWORD nSize = SizeofResource(hInstance, hResInfo);
    if (!pData || nSize == 0) return 0;
    // The resource has no terminator of its own: copy it into a buffer one
    // byte longer and end it there.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(nSize) + 1]);
    if (!buffer) return 0;
    std::memcpy(buffer.get(), pData, nSize);
    buffer[nSize] = '\0';
    CString text;
    try {
        text = CString(buffer.get());
    } catch (const std::exception&) {
        return 0;
    }
    buffer.reset();
    return LoadXmlText(text, document);
}
