#include "platform/widgets/DeferredError.h"

#include <QTimer>

void RaiseLater(QObject* context, std::exception_ptr error)
{
    QTimer::singleShot(0, context, [error] { std::rethrow_exception(error); });
}
