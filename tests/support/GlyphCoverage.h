#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QStringList>
#include <QWidget>

// Which characters on screen the font they are drawn with cannot draw (they show as empty boxes).
namespace GlyphCoverage {

// The texts a widget draws in its own font.
inline QStringList TextsOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return {button->text()};
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return {label->text()};
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        return {box->displayText(), box->placeholderText()};
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return items;
    }
    return {};
}

// "Class ObjectName U+XXXX" for every character of the texts that the font lacks; line breaks
// are not drawn and are left out.
inline QStringList MissingIn(const QStringList& texts, const QFont& font, const QString& where)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QStringList missing;
    for (const QString& text : texts) {
        for (const char32_t character : text.toUcs4()) {
            if (character == u'\n' || raw.supportsCharacter(character))
                continue;
            missing.append(QStringLiteral("%1 U+%2 (%3)")
                               .arg(where)
                               .arg(quint32(character), 4, 16, QChar(u'0'))
                               .arg(raw.familyName()));
        }
    }
    return missing;
}

// Every character that the visible widgets under the root show and their fonts lack.
inline QStringList MissingUnder(const QWidget* root)
{
    QStringList missing;
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        if (widget != root && !widget->isVisibleTo(root))
            continue;
        const QString where = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        missing += MissingIn(TextsOf(widget), widget->font(), where);
    }
    return missing;
}

}
