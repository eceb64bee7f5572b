#pragma once

#include <QDialog>

class QGridLayout;
class QLabel;
class QPushButton;

// The frame of the entity dialog and the pickers: a modal dialog almost as large as the window it
// shows in, whatever shape the window takes while it is open, dark on black, with a header of a
// back button and a title above the dialog's rows. It has no dialog buttons; the back button (or
// Escape) closes it as rejected.
class FullSizeDialog : public QDialog
{
    Q_OBJECT

public:
    enum class TitleOverflow { Clip, Ellipsis };

    FullSizeDialog(QWidget* parent, const QString& title, TitleOverflow overflow = TitleOverflow::Clip);

    // Sizes the root to the window of `parent` less 48 across and 80 down, and makes it dark on black.
    static void SizeDialogRoot(QWidget* parent, QWidget* root);

    // Adds the next row under the header; the last row added takes all the height left.
    void AddRow(QWidget* row);

    QWidget* Root() const { return m_root; }
    QPushButton* BackButton() const { return m_backButton; }
    QLabel* Title() const { return m_title; }

private:
    // Sizes the root as SizeDialogRoot does, leaving its colours.
    static void FitToWindow(QWidget* parent, QWidget* root);

    QWidget* m_root;
    QGridLayout* m_rows;
    QPushButton* m_backButton;
    QLabel* m_title;
};
