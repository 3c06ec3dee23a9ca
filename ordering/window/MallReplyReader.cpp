#include "ordering/window/Ordalo.h"

#include "foundation/MD_Const.h"
#include "mall/MallReply.h"

#include <QPlainTextEdit>

bool TfrmOrdalo::ParseMallReply(const std::string& Reply)
{
    std::string memoText = Memo1->toPlainText().toStdString();
    ordalo::MallReplyTarget target{
        UserChk,
        CartGoods,
        CartResult,
        GoodsList,
        AdTexts,
        AdUrls,
        AdCount,
        BannerPath,
        BannerUrl,
        MonoEnabled,
        MonoGoodsCodes,
        memoText,
        [this](const std::string& sql) { return ExecSql(sql); },
        [this](std::string& sellerCd) { RefreshCartSummary(sellerCd); },
    };
    const bool ok = ordalo::ParseMallReply(Reply, XmlMode, target);
    if (memoText != Memo1->toPlainText().toStdString())
        Memo1->setPlainText(QString::fromStdString(memoText));
    return ok;
}
