/*
 * Pins down the CString behaviour that callers rely on: one pointer in size, buffers shared until
 * a write, and positions and lengths counted in bytes of UTF-8. Most tests run a short string
 * through a group of calls and compare the whole result, including out-of-range positions, which
 * are clipped or answered with -1 or an empty string.
 */
#include <gtest/gtest.h>

#include "afx/CString.h"

TEST(CString, IsOnePointerAndSharesBuffersUntilWritten) {
    static_assert(sizeof(CString) == sizeof(void*));
    CString a("代碼");
    CString b = a;
    // The casts compare buffer addresses rather than text, which is how sharing becomes visible.
    EXPECT_EQ(static_cast<const char*>(a), static_cast<const char*>(b));
    b += "X";
    EXPECT_NE(static_cast<const char*>(a), static_cast<const char*>(b));
    EXPECT_EQ(a, "代碼");
    EXPECT_EQ(b, "代碼X");
    CString c = b;
    c.SetAt(0, 'Q');
    EXPECT_EQ(b[0], "代"[0]);
    EXPECT_EQ(CString().GetLength(), 0);
    EXPECT_EQ(a.GetLength(), 6);  // bytes of UTF-8
}

TEST(CString, AppendingItselfAndPiecesOfItself) {
    CString s("ab");
    s += s;
    EXPECT_EQ(s, "abab");
    // The source points into the string's own buffer, so growing must not lose it before the copy.
    // From "abab", offset 1 and length 2 give "ba".
    s.Append(s.GetString() + 1, 2);
    EXPECT_EQ(s, "ababba");
}

TEST(CString, Extraction) {
    const CString s("2330.TW");
    EXPECT_EQ(s.Left(4), "2330");
    EXPECT_EQ(s.Mid(5), "TW");
    EXPECT_EQ(s.Mid(5, 10), "TW");
    // A negative start counts as 0 and keeps the full count of 2.
    EXPECT_EQ(s.Mid(-3, 2), "23");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.Right(2), "TW");
    EXPECT_EQ(s.Right(99), "2330.TW");
    EXPECT_EQ(s.SpanIncluding("0123456789"), "2330");
    EXPECT_EQ(s.SpanExcluding("."), "2330");
}

TEST(CString, Searching) {
    const CString s("A,B,,C");
    EXPECT_EQ(s.Find(','), 1);
    EXPECT_EQ(s.Find(',', 2), 3);
    EXPECT_EQ(s.Find(",,"), 3);
    EXPECT_EQ(s.Find('Z'), -1);
    EXPECT_EQ(s.Find(',', 99), -1);
    EXPECT_EQ(s.ReverseFind(','), 4);
    // The earliest match in the string wins, not the first character of the set: B is at 2, C at
    // 5.
    EXPECT_EQ(s.FindOneOf("CB"), 2);
}

TEST(CString, CaseFoldsAsciiOnly) {
    EXPECT_EQ(CString("2330.tw").CompareNoCase("2330.TW"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
    EXPECT_NE(CString("Ä").CompareNoCase("ä"), 0);
    CString s("aBc台");
    s.MakeUpper();
    EXPECT_EQ(s, "ABC台");
    s.MakeLower();
    EXPECT_EQ(s, "abc台");
    EXPECT_LT(CString("A").Compare("B"), 0);
}

TEST(CString, TrimmingAndEditing) {
    struct Case {
        const char* input;
        const char* trimmed;
    } cases[] = {{"  x y \t\r\n", "x y"}, {"", ""}, {"   ", ""}, {"台北 ", "台北"}};
    for (const auto& c : cases) {
        CString s(c.input);
        EXPECT_EQ(s.Trim(), c.trimmed) << c.input;
    }
    CString s("xxaxx");
    EXPECT_EQ(s.Trim('x'), "a");
    CString r("a,b,c");
    EXPECT_EQ(r.Replace(",", ";;"), 2);
    EXPECT_EQ(r, "a;;b;;c");
    EXPECT_EQ(r.Remove(';'), 4);
    EXPECT_EQ(r, "abc");
    r.Insert(1, "-");
    // A position past the end appends.
    r.Insert(99, '!');
    EXPECT_EQ(r, "a-bc!");
    r.Delete(0, 2);
    EXPECT_EQ(r, "bc!");
    r.Delete(2, 99);
    EXPECT_EQ(r, "bc");
}

TEST(CString, Formatting) {
    CString s;
    s.Format("F%03d", 1);
    EXPECT_EQ(s, "F001");
    s.Format("%s %s", "2330", "台積電");
    EXPECT_EQ(s, "2330 台積電");
    s.AppendFormat("(%d)", 7);
    EXPECT_EQ(s, "2330 台積電(7)");
    CString big;
    big.Format("%0500d", 5);
    EXPECT_EQ(big.GetLength(), 500);
}

TEST(CString, BuffersAndTokens) {
    CString s;
    char* p = s.GetBuffer(10);
    // GetBuffer(10) leaves room for ten characters plus the terminator, hence the size 11.
    std::snprintf(p, 11, "%s", "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    CString t("1,,2,");
    int start = 0;
    EXPECT_EQ(t.Tokenize(",", start), "1");
    // Runs of delimiters are skipped, so the empty field between the two commas is never returned,
    // nor is one after the last comma. The call that finds nothing more sets start to -1.
    EXPECT_EQ(t.Tokenize(",", start), "2");
    EXPECT_EQ(t.Tokenize(",", start), "");
    EXPECT_EQ(start, -1);
}
