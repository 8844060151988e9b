#include "uBrelmCopyright.h"

#include "widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The picture: a gold sigil on a dark red disc.
QPixmap picture()
{
    QPixmap p(98, 94);
    p.fill(Qt::black);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(49, 47, 40);
    disc.setColorAt(0, QColor(150, 20, 10));
    disc.setColorAt(1, QColor(40, 0, 0));
    g.setBrush(disc);
    g.setPen(QPen(QColor(200, 160, 40), 2));
    g.drawEllipse(QPointF(49, 47), 38, 38);
    QPainterPath sigil;
    sigil.moveTo(49, 16);
    sigil.lineTo(62, 47);
    sigil.lineTo(49, 78);
    sigil.lineTo(36, 47);
    sigil.closeSubpath();
    sigil.moveTo(24, 47);
    sigil.lineTo(74, 47);
    g.setBrush(QColor(230, 190, 60));
    g.setPen(QPen(QColor(255, 220, 90), 2));
    g.drawPath(sigil);
    return p;
}

QPixmap blurred(const QPixmap& p)
{
    return p.scaled(p.width() / 6, p.height() / 6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(p.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QLabel* caption(QWidget* parent, const QString& s, QRect r)
{
    auto* l = new QLabel(s, parent);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QFont f("Sans Serif");
    f.setPointSize(8);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet("color: yellow; background: transparent;");
    return l;
}

} // namespace

TfrmBrelm::TfrmBrelm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("frmBrelm");
    setFixedSize(104, 99);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    const QPixmap sharp = picture();
    imgBrelm = new QLabel(this);
    imgBrelm->setPixmap(sharp);
    imgBrelm->setGeometry(3, 2, sharp.width(), sharp.height());
    imgBrelmBlur = new QLabel(this);
    imgBrelmBlur->setPixmap(blurred(sharp));
    imgBrelmBlur->setGeometry(3, 2, sharp.width(), sharp.height());
    lblName = caption(this, "Ferrow", {4, 1, 97, 13});
    lblCopyright = caption(this, "2026", {4, 84, 97, 13});

    Timer.setInterval(3000);
    connect(&Timer, &QTimer::timeout, this, &TfrmBrelm::TimerTimer);
}

bool TfrmBrelm::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate: FormActivate(); break;
    case QEvent::Hide:
    case QEvent::WindowDeactivate: FormDeactivate(); break;
    default: break;
    }
    return QDialog::event(e);
}

void TfrmBrelm::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: e->accept(); break;
    default: QDialog::keyPressEvent(e);
    }
}

void TfrmBrelm::FormActivate()
{
    FTickCount = 0;
    imgBrelmBlur->raise();
    lblName->raise();
    lblCopyright->raise();
    quellart::enable_timer(Timer);
}

void TfrmBrelm::TimerTimer()
{
    if (FTickCount == 0)
        imgBrelmBlur->lower();
    else
        close();
    ++FTickCount;
    lblName->raise();
    lblCopyright->raise();
}

void TfrmBrelm::FormDeactivate()
{
    quellart::enable_timer(Timer);
}
