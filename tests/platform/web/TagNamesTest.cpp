/*
 * Tests UpperCaseTagNames on pairs of input page and exact expected output. Only element names are
 * upper-cased, and ASCII letters only, so other bytes inside a name are kept. Attributes, text,
 * comments, doctype and processing instructions stay as they are, and so do the contents of
 * script, style and title. The second test shows that unfinished markup keeps every byte.
 */
#include "platform/web/TagNames.h"

#include <gtest/gtest.h>

using namespace ordalo::web;
using namespace std::string_literals;

namespace {

struct Case {
    std::string page;
    std::string expected;
};

TEST(TagNames, OnlyElementNamesChange)
{
    // The s suffix keeps embedded NUL bytes in the string instead of ending it there. "</scriptx>"
    // does not end a script, but "</SCRIPT >" does. Everything after "<plaintext>" stays
    // unchanged, its closing tag included.
    const Case cases[] = {
        {"", ""},
        {"<html><body>text</body></html>", "<HTML><BODY>text</BODY></HTML>"},
        {"<Result_Code>0000</result_code>", "<RESULT_CODE>0000</RESULT_CODE>"},
        {"</RESULT_CODE></result_msg>", "</RESULT_CODE></RESULT_MSG>"},
        {"<br/><p\tclass=Lower>x", "<BR/><P\tclass=Lower>x"},
        {"<a Href=\"/Path?x=<b>\" data-x='>'>Link</a>", "<A Href=\"/Path?x=<b>\" data-x='>'>Link</A>"},
        {"<img alt=a=b src=x.gif>", "<IMG alt=a=b src=x.gif>"},
        {"<p>\xC8\xAF\xBF\xB5 \xB0</p>", "<P>\xC8\xAF\xBF\xB5 \xB0</P>"},
        {"<p\xB0\xA1x>", "<P\xB0\xA1X>"},
        {"<b>\0<i>\0</b>"s, "<B>\0<I>\0</B>"s},
        {"a < b, 1<2, <3, </ x>, <>", "a < b, 1<2, <3, </ x>, <>"},
        {"<!-- <b>no</b> --><b>", "<!-- <b>no</b> --><B>"},
        {"<!doctype html><p>", "<!doctype html><P>"},
        {"<?xml version='1.0'?><root/>", "<?xml version='1.0'?><ROOT/>"},
        {"<script>if (a<b) x='</b>';</script><b>", "<SCRIPT>if (a<b) x='</b>';</SCRIPT><B>"},
        {"<Script type=x>a</scriptx></SCRIPT ><b>", "<SCRIPT type=x>a</scriptx></SCRIPT ><B>"},
        {"<style>p<i{}</style><i>", "<STYLE>p<i{}</STYLE><I>"},
        {"<title><b>x</b></title>", "<TITLE><b>x</b></TITLE>"},
        {"<scripts><b>", "<SCRIPTS><B>"},
        {"<plaintext><b></plaintext>", "<PLAINTEXT><b></plaintext>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperCaseTagNames(c.page), c.expected) << c.page;
}

TEST(TagNames, UnfinishedMarkupKeepsEveryByte)
{
    // An unclosed tag still gets its name upper-cased, but an unclosed quote, comment or script
    // leaves the rest as it came. In "<a href=\"x>text</a>" the </a> stays in lower case because
    // the quote never closes.
    const Case cases[] = {
        {"<RESULT_CODE>0000</result_code", "<RESULT_CODE>0000</RESULT_CODE"},
        {"<result_code", "<RESULT_CODE"},
        {"<", "<"},
        {"</", "</"},
        {"<a href=\"x>text</a>", "<A href=\"x>text</a>"},
        {"<a href='x>text</a>", "<A href='x>text</a>"},
        {"<a href=", "<A href="},
        {"<!-- <b>", "<!-- <b>"},
        {"<!doctype", "<!doctype"},
        {"<script><b>", "<SCRIPT><b>"},
        {"<script></scr", "<SCRIPT></scr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperCaseTagNames(c.page), c.expected) << c.page;
}

} // namespace
