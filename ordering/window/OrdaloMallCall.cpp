#include "ordering/window/Ordalo.h"

#include "mall/MallCall.h"

ordalo::MallCallTarget TfrmOrdalo::MallTarget()
{
    return {*IdHTTP1, MallUrl, XmlMode, [this](const std::string& reply) { return ParseMallReply(reply); }};
}

bool TfrmOrdalo::MallCall(const std::string& Path, int Kind, ordalo::MallCallForm Form,
                          const std::function<void(bool Ok)>& Act)
{
    ordalo::MallCallTarget target = MallTarget();
    return ordalo::MallCall(target, Path, Kind, Form, Act);
}

void TfrmOrdalo::btReFreshClick(QObject*)
{
    ordalo::MallCallTarget target = MallTarget();
    ordalo::CartListReload(target, [this](const std::string& sql) { return ExecSql(sql); });
    repaint();
}
