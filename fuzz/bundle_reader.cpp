// The bundle reader. The input either is split into the five files as it
// stands (first byte even) or drives a generator of rows built from a small
// vocabulary of valid and faulty values, so that many bundles are error-free.
// Every message must name a bundle file and, where it gives one, a real line
// of that file; an error-free bundle is written out, read back and written
// out again, and imported into a database, read back and exported, and must
// come back identical each time.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "FuzzCheck.h"
#include "terminal/DataBundle.h"
#include "terminal/SymbolStore.h"

namespace {

using terminal::BundleTexts;
using terminal::kBundleFiles;

constexpr const char* kHeaders[] = {"set\tid\tsuffix\tname\tdefault", "set\texchange\tcode\tname", "set\tmarket\tgroup\tname",
                                    "set\tgroup\tcode", "set\tlist\tname\tentries"};

std::string Pick(FuzzedDataProvider& in, std::initializer_list<const char*> choices) {
    const std::size_t i = in.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1);
    return *(choices.begin() + i);
}

// A value: mostly one of the valid choices, sometimes a faulty one, sometimes raw bytes.
std::string Value(FuzzedDataProvider& in, std::initializer_list<const char*> valid) {
    switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0: return in.ConsumeRandomLengthString(48);
    case 1: return Pick(in, {"", " ", "G0", "x y", "a,b", "a:b", "\xE4\xB8", "12345678901234567890123456789012345678901.TW"});
    default: return Pick(in, valid);
    }
}

std::string Row(std::initializer_list<std::string> fields) {
    std::string row;
    for (const std::string& field : fields) {
        if (!row.empty()) row += '\t';
        row += field;
    }
    return row + '\n';
}

BundleTexts Generate(FuzzedDataProvider& in) {
    BundleTexts texts;
    for (std::size_t i = 0; i < kBundleFiles.size(); ++i) texts[i] = std::string(kHeaders[i]) + '\n';
    const auto set = [&] { return Value(in, {"TW", "TW", "CN"}); };
    const auto code = [&] { return Value(in, {"2330.TW", "2303.TW", "6488.TWO", "600519.SH", "000001.SZ", ".TW"}); };
    const auto group = [&] { return Value(in, {"TSE", "TSE24", "OTC", "OTC24", "SSE", "SSE01"}); };
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            texts[0] += Row({set(), Value(in, {"1", "2", "-3"}), Value(in, {"TW", "TWO", "SH", "SZ", "tw"}),
                             Value(in, {"證交所", "x"}), Value(in, {"1", "0", "0"})});
            break;
        case 1: texts[1] += Row({set(), Value(in, {"1", "2", "-3"}), code(), Value(in, {"台積電", "n"})}); break;
        case 2:
            texts[2] += Row({set(), group(), Value(in, {"", "", "TSE24", "OTC24", "SSE01", "G1"}), Value(in, {"上市", "g"})});
            break;
        case 3: texts[3] += Row({set(), group(), code()}); break;
        case 4:
            texts[4] += Row({set(), Value(in, {"L1", "L2", "C1"}), Value(in, {"自選", "l"}),
                             Value(in, {"", "2330.TW", "半導體:,2330.TW", "2330.TW,6488.TWO", "600519.SH,a:"})});
            break;
        default: {
            // A line of raw bytes in some file.
            const std::size_t file = in.ConsumeIntegralInRange<std::size_t>(0, kBundleFiles.size() - 1);
            texts[file] += in.ConsumeRandomLengthString(64) + (in.ConsumeBool() ? "\n" : "\r\n");
        }
        }
    }
    return texts;
}

BundleTexts Split(std::string_view bytes) {
    BundleTexts texts;
    std::size_t file = 0;
    for (char c : bytes) {
        if (c == '\x1e' && file + 1 < kBundleFiles.size()) {
            ++file;
        } else {
            texts[file] += c;
        }
    }
    return texts;
}

int LineCount(const std::string& text) {
    if (text.empty()) return 0;
    const int newlines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return text.back() == '\n' ? newlines : newlines + 1;
}

void CheckMessages(const BundleTexts& texts, const terminal::BundleErrors& errors) {
    if (errors.Empty()) return;
    int lines[kBundleFiles.size()];
    for (std::size_t i = 0; i < kBundleFiles.size(); ++i) lines[i] = LineCount(texts[i]);
    for (const std::string& message : errors.Messages()) {
        bool named = false;
        for (std::size_t i = 0; i < kBundleFiles.size(); ++i) {
            const std::string file(kBundleFiles[i]);
            if (message.starts_with(file + ": ")) {
                named = true;
            } else if (message.starts_with(file + ":")) {
                const int line = std::atoi(message.c_str() + file.size() + 1);
                FUZZ_CHECK(line >= 1 && line <= lines[i], message);
                FUZZ_CHECK(message.find(": ", file.size() + 1) != std::string::npos, message);
                named = true;
            }
        }
        FUZZ_CHECK(named, message);
    }
}

// A folder for the database of the round trip, in memory where there is one;
// removed after each use (libFuzzer may end the process without running atexit).
std::filesystem::path DatabaseFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                     : std::filesystem::temp_directory_path();
    return base / ("sheetport-fuzz-" + std::to_string(getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FuzzedDataProvider in(data + 1, size - 1);
    const BundleTexts texts =
        data[0] % 2 == 0 ? Split(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)) : Generate(in);
    terminal::BundleErrors errors;
    const terminal::SymbolData read = terminal::ReadDataBundleTexts(texts, errors);
    CheckMessages(texts, errors);
    if (!errors.Empty()) return 0;

    BundleTexts written;
    std::string error;
    FUZZ_CHECK(terminal::FormatDataBundle(read, written, error), error);
    terminal::BundleErrors again;
    const terminal::SymbolData reread = terminal::ReadDataBundleTexts(written, again);
    FUZZ_CHECK(again.Empty(), again.Report());
    FUZZ_CHECK(reread == read, "the bundle read back differs");
    BundleTexts rewritten;
    FUZZ_CHECK(terminal::FormatDataBundle(reread, rewritten, error), error);
    FUZZ_CHECK(rewritten == written, "the bundle written again differs");

    // Through the database: what the import writes reads back as the same data.
    const std::filesystem::path folder = DatabaseFolder();
    const std::filesystem::path database = terminal::SymbolDatabasePath(folder);
    FUZZ_CHECK(terminal::WriteSymbolData(database, read, error), error);
    terminal::SymbolData stored;
    const bool readBack = terminal::ReadSymbolData(database, stored, error);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    FUZZ_CHECK(readBack, error);
    FUZZ_CHECK(stored == read, "the database read back differs");
    BundleTexts exported;
    FUZZ_CHECK(terminal::FormatDataBundle(stored, exported, error), error);
    FUZZ_CHECK(exported == written, "the database exported differs");

    // Through the files: the export's folder, read from disk, is the same data.
    const std::filesystem::path bundle = folder / "bundle";
    FUZZ_CHECK(terminal::WriteDataBundle(bundle, stored, error), error);
    terminal::BundleErrors fromFiles;
    const terminal::SymbolData reopened = terminal::ReadDataBundle(bundle, fromFiles);
    std::filesystem::remove_all(folder, ec);
    FUZZ_CHECK(fromFiles.Empty(), fromFiles.Report());
    FUZZ_CHECK(reopened == read, "the bundle read from its files differs");
    return 0;
}
