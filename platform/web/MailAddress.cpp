#include "MailAddress.h"

#include "WebAddress.h"

#include <QByteArray>

#include <array>

namespace ordalo::web {

namespace {

bool IsMailField(std::string_view field)
{
    static constexpr std::array<std::string_view, 4> kept = {"subject", "body", "cc", "bcc"};
    const std::string_view encoded = field.substr(0, field.find('='));
    const QByteArray decoded =
        QByteArray::fromPercentEncoding(QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())));
    const std::string name = AsciiLower(decoded.toStdString());
    for (std::string_view wanted : kept)
        if (name == wanted)
            return true;
    return false;
}

} // namespace

std::string MailProgramAddress(std::string_view address)
{
    address = address.substr(0, address.find('#'));
    const std::size_t colon = address.find(':');
    std::string_view rest = colon == std::string_view::npos ? std::string_view() : address.substr(colon + 1);
    const std::size_t question = rest.find('?');
    std::string_view recipients = rest.substr(0, question);
    std::string_view fields = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);

    const std::string lowered = AsciiLower(recipients);
    recipients = recipients.substr(0, lowered.find("%3f"));

    std::string out = "mailto:" + std::string(recipients);
    char separator = '?';
    while (!fields.empty()) {
        const std::size_t amp = fields.find('&');
        const std::string_view field = fields.substr(0, amp);
        fields = amp == std::string_view::npos ? std::string_view() : fields.substr(amp + 1);
        if (!IsMailField(field))
            continue;
        out += separator;
        out += field;
        separator = '&';
    }
    return out;
}

} // namespace ordalo::web
