#include "FullSizeDialog.h"

#include "DarkTheme.h"
#include "ElidingLabel.h"
#include "IconFont.h"
#include "PlainLabel.h"
#include "SegoeGlyphs.h"
#include "WindowSizeFollower.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPushButton* MakeBackButton()
{
    auto* button = new QPushButton;
    IconFont::ShowOn(button, SegoeGlyphs::Back, 18);
    button->setObjectName(QStringLiteral("BackButton"));
    button->setAccessibleName(QObject::tr("Back"));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: 0; padding: 4px; }"));
    // Push buttons in a dialog are auto-default, so Enter in a search box could otherwise press
    // this one and close the dialog.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeTitle(const QString& text, FullSizeDialog::TitleOverflow overflow)
{
    QLabel* title = nullptr;
    if (overflow == FullSizeDialog::TitleOverflow::Ellipsis)
        title = new ElidingLabel(text);
    else
        title = new PlainLabel(text);
    title->setObjectName(QStringLiteral("TitleText"));
    QFont font = title->font();
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    title->setContentsMargins(8, 0, 0, 0);
    return title;
}

}

FullSizeDialog::FullSizeDialog(QWidget* parent, const QString& title, TitleOverflow overflow)
    : QDialog(parent)
    , m_root(new QWidget(this))
    , m_rows(new QGridLayout(m_root))
    , m_backButton(MakeBackButton())
    , m_title(MakeTitle(title, overflow))
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    DarkTheme::Apply(this);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSizeConstraint(QLayout::SetFixedSize);
    frame->addWidget(m_root);

    m_root->setObjectName(QStringLiteral("DialogRoot"));
    DarkTheme::Apply(m_root);
    // Sized again whenever the window changes shape, so that the frame and its back button stay inside it.
    WindowSizeFollower::Follow(parent ? parent->window() : nullptr, m_root,
                               [root = m_root](QWidget* window) { FitToWindow(window, root); });
    m_rows->setContentsMargins(12, 12, 12, 12);
    m_rows->setSpacing(0);

    auto* header = new QWidget(m_root);
    auto* headerLayout = new QGridLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 10);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(m_backButton, 0, 0, Qt::AlignVCenter);
    headerLayout->addWidget(m_title, 0, 1, Qt::AlignVCenter);
    headerLayout->setColumnStretch(1, 1);
    m_rows->addWidget(header, 0, 0);

    connect(m_backButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FullSizeDialog::SizeDialogRoot(QWidget* parent, QWidget* root)
{
    FitToWindow(parent, root);
    DarkTheme::Apply(root);
}

void FullSizeDialog::FitToWindow(QWidget* parent, QWidget* root)
{
    QSize bounds;
    if (parent)
        bounds = parent->window()->size();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        bounds = screen->availableSize();
    // A window smaller than the margins gives an empty root, not a negative size.
    root->setFixedSize(qMax(0, bounds.width() - 48), qMax(0, bounds.height() - 80));
}

void FullSizeDialog::AddRow(QWidget* row)
{
    // The header makes rowCount() 1, so the first row lands at index 1 and the second at 2. Adding
    // the second resets row 1 to no stretch; the test for > 1 leaves the header's row alone.
    const int index = m_rows->rowCount();
    if (index > 1)
        m_rows->setRowStretch(index - 1, 0);
    m_rows->addWidget(row, index, 0);
    m_rows->setRowStretch(index, 1);
}
