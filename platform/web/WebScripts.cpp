#include "WebScripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>

namespace ordalo::web {

std::string ScriptString(const std::string& text)
{
    // A JSON string is a string literal of the script language as well.
    const QByteArray array = QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2).toStdString();
}

QString GuardedScript(const std::string& functionBody)
{
    return QString::fromStdString("(function () {\n"
                                  "  try {\n"
                                  "    var value = (function () {\n"
                                  + functionBody
                                  + "\n    })();\n"
                                    "    return {ok: true, value: value === undefined ? null : value};\n"
                                    "  } catch (e) {\n"
                                    "    return {ok: false, error: String(e)};\n"
                                    "  }\n"
                                    "})()");
}

WebScriptResult ScriptResultOf(const QVariant& answer)
{
    const QVariantMap map = answer.toMap();
    if (!map.contains(QStringLiteral("ok")))
        return {false, {}, "페이지에서 스크립트를 실행할 수 없습니다."};
    if (!map.value(QStringLiteral("ok")).toBool())
        return {false,
                {},
                "페이지의 스크립트에서 오류가 났습니다 (" + map.value(QStringLiteral("error")).toString().toStdString()
                    + ")"};
    return {true, map.value(QStringLiteral("value")), {}};
}

std::string ClickInputsScript(const std::string& src)
{
    return "var wanted = " + ScriptString(src)
        + ";\n"
          "var inputs = document.body.getElementsByTagName('Input');\n"
          "var length = inputs.length, pressed = 0;\n"
          "for (var i = 0; i < length; i++) {\n"
          "  var input = inputs.item(i);\n"
          "  if (input && input.src === wanted) { input.click(); pressed++; }\n"
          "}\n"
          "return pressed;";
}

std::string BodyStyleScript(const std::string& property, const std::string& value)
{
    return "document.body.style[" + ScriptString(property) + "] = " + ScriptString(value) + ";\nreturn true;";
}

std::string NavigateScript(const std::string& url)
{
    return "window.location.assign(" + ScriptString(url) + ");\nreturn true;";
}

} // namespace ordalo::web
