// The about box: a small borderless picture, first blurred, then sharp, that
// closes itself.
#pragma once

#include <QDialog>
#include <QTimer>

#include <cstdint>

class QLabel;

class TfrmBrelm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBrelm(QWidget* parent = nullptr);

    QLabel* imgBrelm;
    QLabel* imgBrelmBlur;
    QLabel* lblName;
    QLabel* lblCopyright;
    QTimer Timer;

    void FormActivate();
    void FormDeactivate();
    void TimerTimer();
    std::uint16_t tickCount() const { return FTickCount; }

protected:
    bool event(QEvent* e) override;
    // Esc and Enter do not close it: it closes itself.
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::uint16_t FTickCount = 0;
};
