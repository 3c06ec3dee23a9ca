/*
 * Keeps the binding two-way: SetDataSet adds this source to its query's list of data sources, and
 * detach, also run by the destructor, takes it out again.
 */
#include "platform/db/TDataSource.h"

#include "platform/db/TADOQuery.h"

#include <algorithm>

TDataSource::TDataSource(QObject* parent)
    : QObject(parent)
{
}

TDataSource::~TDataSource()
{
    // Going quietly: whoever follows this data source holds it by QPointer.
    detach();
}

void TDataSource::SetDataSet(TADOQuery* dataSet)
{
    // Rebinding the same query would otherwise put this source in its list twice.
    if (dataSet == m_dataSet)
        return;
    detach();
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->m_dataSources.push_back(this);
    // Bound controls reload as after an open or a close; a null or closed query reads as Closed.
    emit DataChange({m_dataSet && m_dataSet->Active() ? TDataEvent::Opened : TDataEvent::Closed});
}

void TDataSource::detach()
{
    if (!m_dataSet)
        return;
    auto& list = m_dataSet->m_dataSources;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_dataSet = nullptr;
}
