/*
 * Lays out the card in a fixed order and leaves the contents to the derived class's StateLine,
 * AddFixedRows and AddRows. These are called while building, not from the constructor, so the
 * derived overrides are in effect.
 */
#include "ReadOnlyCard.h"

#include "PlainLabel.h"

#include <QVBoxLayout>

ReadOnlyCard::ReadOnlyCard(QString header, QString topHeader)
    : m_header(std::move(header))
    , m_topHeader(std::move(topHeader))
{
}

void ReadOnlyCard::BuildContent(QVBoxLayout* panel)
{
    // Null means no header; an empty string that is not null would still add one.
    if (!m_topHeader.isNull())
        panel->addWidget(MakeSectionHeader(m_topHeader));
    StateText = MakeValueText(StateLine());
    StateText->setObjectName(QStringLiteral("StateText"));
    panel->addWidget(StateText);
    AddFixedRows(panel);
    panel->addWidget(MakeSectionHeader(m_header));
    RowsPanel = AddRowsPanel(panel, QStringLiteral("RowsPanel"));
    AddRows(RowsPanel);
}

void ReadOnlyCard::RefreshContent()
{
    if (StateText)
        StateText->setText(StateLine());
    if (!RowsPanel)
        return;
    RebuildRows(RowsPanel, [this](QVBoxLayout* rows) { AddRows(rows); });
}
