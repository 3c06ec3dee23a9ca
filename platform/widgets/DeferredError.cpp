#include "platform/widgets/DeferredError.h"

#include <QTimer>

#include <utility>

void RaiseLater(QObject* context, std::exception_ptr error)
{
    QTimer::singleShot(0, context, [error] { std::rethrow_exception(error); });
}

void DeferredDrawError::paintEnded()
{
    const std::exception_ptr error = std::exchange(m_error, nullptr);
    if (error && !m_raised)
        RaiseLater(m_context, error);
    m_raised = error != nullptr;
}
