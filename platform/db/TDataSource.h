#pragma once

#include "platform/db/TDataChange.h"

#include <QObject>

class TADOQuery;

// Binds grids and combo boxes to a query: it passes on every change of the
// query (DataChange), and a change of the bound query itself as Opened or
// Closed. Several controls may share one data source; a query may feed
// several data sources.
class TDataSource : public QObject {
    Q_OBJECT

public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    void SetDataSet(TADOQuery* dataSet);
    TADOQuery* DataSet() const { return m_dataSet; }

signals:
    void DataChange(const TDataChange& change);

private:
    friend class TADOQuery;
    void detach();

    TADOQuery* m_dataSet = nullptr;
};
