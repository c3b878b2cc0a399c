// The field ids (RealID) of the product's field table, read from its source
// text, so that the string and catalogue tests follow the table as it stands.
#pragma once

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace testdata {

// The source tree: SHEETPORT_SOURCE_DIR, else the tree the test was built from.
inline std::string SourceDir() {
    if (const char* root = std::getenv("SHEETPORT_SOURCE_DIR")) return root;
#ifdef SHEETPORT_TEST_SOURCE_DIR
    return SHEETPORT_TEST_SOURCE_DIR;
#else
    return ".";
#endif
}

// Every distinct RealID of resources/fieldtable/301.xml (comments skipped);
// empty when the file cannot be read.
inline std::set<unsigned> FieldTableRealIds() {
    std::ifstream in(SourceDir() + "/resources/fieldtable/301.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = std::regex_replace(text.str(), std::regex("<!--[\\s\\S]*?-->"), "");
    static const std::regex field(R"(<Field\b[^>]*\bRealID\s*=\s*'(\d+)')");
    std::set<unsigned> ids;
    for (std::sregex_iterator it(xml.begin(), xml.end(), field), end; it != end; ++it) {
        ids.insert(static_cast<unsigned>(std::stoul((*it)[1].str())));
    }
    return ids;
}

}  // namespace testdata
