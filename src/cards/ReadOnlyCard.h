#pragma once

#include "EntityCardBase.h"

// The shape shared by the cards that only show an entity: a large state line and a panel of rows
// under a header, both rewritten from every fresh record. Some cards put a header of their own
// above the state line, or rows of their own between it and the header; those are not refreshed.
class ReadOnlyCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* StateText = nullptr;
    QVBoxLayout* RowsPanel = nullptr;

protected:
    // topHeader, when not null, stands above the state line.
    explicit ReadOnlyCard(QString header, QString topHeader = QString());

    virtual QString StateLine() const = 0;
    virtual void AddRows(QVBoxLayout* rows) const = 0;
    // Rows built once, between the state line and the header.
    virtual void AddFixedRows(QVBoxLayout*) const {}

    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    const QString m_header;
    const QString m_topHeader;
};
