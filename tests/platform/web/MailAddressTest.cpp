/*
 * Checks MailProgramAddress against a table of mailto addresses, each paired with the exact
 * address expected back. Each result is then read again the way a mail program might read it:
 * split as it stands, split after one or two rounds of percent-decoding, and rebuilt as the
 * command line that ThunderbirdNames splits. FieldsAsSplit turns an address into name=value fields
 * and Names keeps only their names. Every reading must show no name but to, subject, body, cc and
 * bcc. The second test builds values from all 256 byte values, both encoded and raw, to show that
 * no byte inside a value yields a field of its own.
 */
#include "platform/web/MailAddress.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace ordalo::web;

namespace {

// Percent-decodes text once, so "%2526" becomes "%26" after one call and "&" after two.
std::string Decoded(const std::string& text)
{
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

// Splits at every separator and keeps empty pieces, so there is always at least one part: "" gives
// {""}, and "a&&b" gives {"a", "", "b"}.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The fields that a mail program reads in a mailto address, as xdg-email
// reads them: the recipients are the field "to", the first '?' starts the
// other fields, '&' separates fields, a field's name ends at '='.
std::vector<std::string> FieldsAsSplit(const std::string& address)
{
    // Drops everything from the first '#', then everything up to and including the first ':'. With
    // no ':', find returns npos and npos + 1 wraps to 0, so the whole text stays.
    std::string rest = address.substr(0, address.find('#'));
    rest = rest.substr(rest.find(':') + 1);
    // Only the first '?' becomes '&'; any later '?' stays inside a value.
    const std::size_t question = rest.find('?');
    if (question != std::string::npos)
        rest[question] = '&';
    std::vector<std::string> fields;
    // The "to=" prefix makes the recipients a field like the others, e.g.
    // "mailto:a@x?subject=Hi&cc=b" yields {"to=a@x", "subject=Hi", "cc=b"}.
    for (const std::string& field : Split("to=" + rest, '&'))
        fields.push_back(field);
    return fields;
}

// A field without '=' is named by its whole text, since find gives npos and substr then takes
// everything; "subject" in "?subject&body=" is named subject.
std::set<std::string> Names(const std::vector<std::string>& fields)
{
    std::set<std::string> names;
    for (const std::string& field : fields)
        names.insert(field.substr(0, field.find('=')));
    return names;
}

// The command line that xdg-email writes for Thunderbird: the decoded
// recipients, cc and bcc in quotes, subject and body as they stand in the
// address; Thunderbird splits it at the commas outside quotes.
std::set<std::string> ThunderbirdNames(const std::string& address)
{
    // To, cc and bcc are decoded and wrapped in single quotes, subject and body are copied
    // undecoded, and any other field is left off the line. Only quoting that a decoded value
    // breaks could therefore bring in another name.
    std::string line;
    for (const std::string& field : FieldsAsSplit(address)) {
        const std::string name = field.substr(0, field.find('='));
        // The min keeps substr in range for a field without '=', where name.size() + 1 would pass
        // the end; the value is then empty.
        const std::string value = field.substr(std::min(field.size(), name.size() + 1));
        if (name == "to" || name == "cc" || name == "bcc")
            line += name + "='" + Decoded(value) + "',";
        else if (name == "subject" || name == "body")
            line += field + ",";
    }
    std::set<std::string> names;
    bool quoted = false;
    std::string item;
    // The extra trailing comma flushes the last item. Quotes toggle quoting and stay in the item,
    // so "cc='x',attachment='/p'," yields the items cc='x' and attachment='/p'. A decoded quote
    // inside a cc value could close the quoting early in the same way.
    for (const char c : line + ",") {
        if (c == '\'')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            // Adjacent commas give empty items, and these are skipped.
            if (!item.empty())
                names.insert(item.substr(0, item.find('=')));
            item.clear();
        } else {
            item += c;
        }
    }
    return names;
}

// Hostile mail addresses from pages and what the mail program is handed.
struct MailCase {
    const char* what;
    std::string address;
    std::string handed;
};

// The cases cover names in capitals or percent-encoded, separators hidden in recipients or values
// behind one or two rounds of encoding, fragments, quotes and commas aimed at command-line
// quoting, and broken escapes. Inputs without the mailto scheme, and the empty input, yield the
// bare "mailto:".
const MailCase kMailCases[] = {
    {"bare address", "mailto:help@mall.example", "mailto:help@mall.example"},
    {"mail fields kept", "mailto:help@mall.example?subject=Order&body=Hello&cc=a@mall.example&bcc=b@mall.example",
     "mailto:help@mall.example?subject=Order&body=Hello&cc=a@mall.example&bcc=b@mall.example"},
    {"local file to attach", "mailto:help@mall.example?attach=/etc/passwd", "mailto:help@mall.example"},
    {"names in capitals, written back in lower case",
     "mailto:help@mall.example?Subject=Order&ATTACH=/etc/passwd&BODY=Hello",
     "mailto:help@mall.example?subject=Order&body=Hello"},
    {"attach by an encoded name", "mailto:help@mall.example?%61ttach=/etc/passwd&c%63=boss@mall.example",
     "mailto:help@mall.example?cc=boss@mall.example"},
    {"other fields",
     "mailto:help@mall.example?attachment=/etc/passwd&file=/etc/shadow&in-reply-to=%3Cid@mall%3E"
     "&to=x@other.example&bcc=audit@mall.example",
     "mailto:help@mall.example?bcc=audit@mall.example"},
    {"several recipients", "mailto:help@mall.example,sales@mall.example?cc=a@mall.example,b@mall.example",
     "mailto:help@mall.example,sales@mall.example?cc=a@mall.example,b@mall.example"},
    {"field after a raw & in the recipients", "mailto:help@mall.example&attach=/etc/passwd",
     "mailto:help@mall.example"},
    {"field after a raw & in the recipients, fields after it", "mailto:help@mall.example&attach=/etc/passwd?subject=Hi",
     "mailto:help@mall.example?subject=Hi"},
    {"fields behind an encoded ? in the recipients", "mailto:help@mall.example%3Fattach=/etc/passwd",
     "mailto:help@mall.example"},
    {"field behind an encoded & in the recipients", "mailto:help@mall.example%26attach=/etc/passwd",
     "mailto:help@mall.example"},
    {"fragment", "mailto:help@mall.example?subject=Hi#&attach=/etc/passwd", "mailto:help@mall.example?subject=Hi"},
    {"field behind an encoded & in a value", "mailto:help@mall.example?subject=Order%26attach=/etc/passwd",
     "mailto:help@mall.example?subject=Orderattach%3D%2Fetc%2Fpasswd"},
    {"field behind an encoded & in the cc", "mailto:help@mall.example?cc=a@mall.example%26attach%3D%2Fetc%2Fpasswd",
     "mailto:help@mall.example?cc=a@mall.exampleattach%3D%2Fetc%2Fpasswd"},
    {"field behind a twice encoded & in a value", "mailto:help@mall.example?body=Hi%2526attach%253D%252Fetc%252Fpasswd",
     "mailto:help@mall.example?body=Hi26attach3D2Fetc2Fpasswd"},
    {"fields behind an encoded ? or # in a value", "mailto:help@mall.example?subject=Hi%3Fattach=/a%23&attach=/b",
     "mailto:help@mall.example?subject=Hiattach%3D%2Fa"},
    {"quote and comma ending a quoted cc", "mailto:help@mall.example?cc=x%27,attachment=%27/etc/passwd",
     "mailto:help@mall.example?cc=x,attachment%3D%2Fetc%2Fpasswd"},
    {"quote and comma ending quoted recipients", "mailto:x%27,attachment=%27/etc/passwd",
     "mailto:x,attachment%3D%2Fetc%2Fpasswd"},
    {"raw comma in a subject", "mailto:help@mall.example?subject=Hi,attachment=/etc/passwd",
     "mailto:help@mall.example?subject=Hi%2Cattachment%3D%2Fetc%2Fpasswd"},
    {"Korean subject and a two-line body", "mailto:help@mall.example?subject=%EC%A3%BC%EB%AC%B8&body=a%0D%0Ab+c",
     "mailto:help@mall.example?subject=%EC%A3%BC%EB%AC%B8&body=a%0D%0Ab%2Bc"},
    {"broken escape", "mailto:help@mall.example?subject=100%zz%", "mailto:help@mall.example?subject=100zz"},
    {"escapes with a sign", "mailto:help@mall.example?subject=a%+1b%-1", "mailto:help@mall.example?subject=a%2B1b-1"},
    {"field without a value", "mailto:help@mall.example?subject&body=", "mailto:help@mall.example?subject=&body="},
    {"no scheme", "help@mall.example?attach=/etc/passwd", "mailto:"},
    {"nothing", "", "mailto:"},
};

TEST(MailProgramAddress, HandsOverRecipientsSubjectBodyCcAndBccOnly)
{
    const std::set<std::string> kept = {"to", "subject", "body", "cc", "bcc"};
    for (const MailCase& c : kMailCases) {
        SCOPED_TRACE(c.what);
        // The exact string is compared first; the readings below then check the names from three
        // angles.
        const std::string handed = MailProgramAddress(c.address);
        EXPECT_EQ(handed, c.handed);
        // However the mail program reads it, it finds no other field: as it
        // stands, decoded once or twice before it is split, or on
        // Thunderbird's command line.
        for (const std::string& reading : {handed, Decoded(handed), Decoded(Decoded(handed))}) {
            for (const std::string& name : Names(FieldsAsSplit(reading)))
                EXPECT_TRUE(kept.count(name)) << name << " in " << reading;
        }
        for (const std::string& name : ThunderbirdNames(handed))
            EXPECT_TRUE(kept.count(name)) << name << " on the command line for " << handed;
    }
}

// Every byte a page may put into a value, encoded or as it stands (but for
// the separators of the address), kept or dropped, never makes a field of
// its own.
TEST(MailProgramAddress, NoByteOfAValueMakesAField)
{
    // Holds every byte value from 0 to 255 in order, NUL included, since the string is built one
    // char at a time.
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    // Qt's toPercentEncoding leaves only unreserved characters as they stand and escapes every
    // other byte.
    const std::string encoded = QByteArray::fromStdString(every).toPercentEncoding().toStdString();
    std::string standing = every;
    // The raw copy drops only '?', '&' and '#', the address's own separators; ',', '=', quotes and
    // '%' all stay in.
    std::erase_if(standing, [](char c) { return c == '?' || c == '&' || c == '#'; });
    for (const std::string& value : {encoded, standing}) {
        // The same value goes into the recipients, a cc and a subject, so to, cc and subject are
        // the only names allowed, whatever the value holds.
        const std::string handed = MailProgramAddress("mailto:" + value + "?cc=" + value + "&subject=" + value);
        for (const std::string& reading : {handed, Decoded(handed), Decoded(Decoded(handed))})
            EXPECT_EQ(Names(FieldsAsSplit(reading)), (std::set<std::string>{"to", "cc", "subject"})) << reading;
        EXPECT_EQ(ThunderbirdNames(handed), (std::set<std::string>{"to", "cc", "subject"})) << handed;
    }
}

} // namespace
