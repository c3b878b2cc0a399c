// Symbol data bundles: a folder of five UTF-8 tab-separated files from which
// the symbol database is built, and into which it is written back (the file
// format is described in docs/data-bundle.md).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "terminal/BundleErrors.h"
#include "terminal/SymbolData.h"

namespace terminal {

// The bundle's files, in the order they are read (each refers only to those before it).
inline constexpr std::array<std::string_view, 5> kBundleFiles = {"exchanges.tsv", "symbols.tsv", "markets.tsv", "members.tsv",
                                                                 "userlists.tsv"};

// The contents of the five files, in the order of kBundleFiles.
using BundleTexts = std::array<std::string, kBundleFiles.size()>;

// Reads and checks the bundle in folder. Every fault is added to errors with
// its file and line; the data returned is complete only when errors is empty.
SymbolData ReadDataBundle(const std::filesystem::path& folder, BundleErrors& errors);

// The same checks on the files' contents (the messages name the files).
SymbolData ReadDataBundleTexts(const BundleTexts& texts, BundleErrors& errors);

// The five files' contents for data; false with a message in error when a
// text holds a tab or a line break, which the format cannot carry.
bool FormatDataBundle(const SymbolData& data, BundleTexts& texts, std::string& error);

// Writes data as a bundle into folder (created when missing), replacing the
// five files. False with a message in error when a file cannot be written.
bool WriteDataBundle(const std::filesystem::path& folder, const SymbolData& data, std::string& error);

}  // namespace terminal
