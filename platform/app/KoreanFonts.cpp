#include "platform/app/KoreanFonts.h"

#include <QFont>
#include <QStringList>

namespace ordalo {

void InstallKoreanFontSubstitutes()
{
    const QStringList fixedPitch{"NanumGothicCoding", "NanumGothic", "Noto Sans Mono CJK KR"};
    const QStringList proportional{"NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR"};
    for (const char* family : {"굴림체", "GulimChe"})
        QFont::insertSubstitutions(QString::fromUtf8(family), fixedPitch);
    for (const char* family : {"굴림", "Gulim", "돋움", "Dotum"})
        QFont::insertSubstitutions(QString::fromUtf8(family), proportional);
}

} // namespace ordalo
