/*
 * Shows a borderless picture box that goes from blurred to sharp and then closes. Two image labels
 * lie on top of each other with the captions above them, and the stacking order alone decides
 * which image is seen. event() turns showing and activation into FormActivate, which puts the
 * blurred image on top and enables the timer; the ticks then uncover the sharp image and close the
 * box. FTickCount holds the place in that sequence.
 */
#include "uBrelmCopyright.h"

#include "widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {

// The picture: a gold sigil on a dark red disc, drawn at scale.
QPixmap picture(double scale)
{
    // Rounded to whole pixels: at scale 1.25 the picture is 123 by 118, from 122.5 and 117.5.
    QPixmap p(static_cast<int>(std::lround(98 * scale)), static_cast<int>(std::lround(94 * scale)));
    p.fill(Qt::black);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are in the unscaled 98 by 94 picture, whose centre is (49, 47).
    g.scale(scale, scale);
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
    // Starts a second, open subpath: the bar across the diamond, which only the pen draws.
    sigil.moveTo(24, 47);
    sigil.lineTo(74, 47);
    g.setBrush(QColor(230, 190, 60));
    g.setPen(QPen(QColor(255, 220, 90), 2));
    g.drawPath(sigil);
    return p;
}

QPixmap blurred(const QPixmap& p)
{
    // Shrinking to a sixth throws the detail away and enlarging smears what is left: 98 by 94 goes
    // through 16 by 15.
    return p.scaled(p.width() / 6, p.height() / 6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(p.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QFont caption_font()
{
    QFont f("Sans Serif");
    f.setPointSize(8);
    f.setBold(true);
    return f;
}

QLabel* caption(quellart::DesignGeometry& g, QWidget* parent, const QString& s, QRect r)
{
    auto* l = new QLabel(s, parent);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setFont(caption_font());
    l->setStyleSheet("color: yellow; background: transparent;");
    g.place(l, r);
    return l;
}

} // namespace

TfrmBrelm::TfrmBrelm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("frmBrelm");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // A larger font grows the box, its picture with it, so that the
    // captions are never cut.
    quellart::DesignGeometry g(caption_font());
    imgBrelm = new QLabel(this);
    imgBrelmBlur = new QLabel(this);
    for (QLabel* image : {imgBrelm, imgBrelmBlur})
        g.place(image, {3, 2, 98, 94});
    lblName = caption(g, this, "Ferrow", {4, 1, 97, 13});
    lblCopyright = caption(g, this, "2026", {4, 84, 97, 13});
    // fit returns the factor by which the box has grown, so the picture is drawn at its final size
    // and stays sharp.
    const QPixmap sharp = picture(g.fit(this, {104, 99}));
    imgBrelm->setPixmap(sharp);
    imgBrelmBlur->setPixmap(blurred(sharp));

    Timer.setInterval(3000);
    connect(&Timer, &QTimer::timeout, this, &TfrmBrelm::TimerTimer);
}

bool TfrmBrelm::event(QEvent* e)
{
    // Showing the box can bring both a show and an activate event; FormActivate may run twice, as
    // it only sets the sequence back to its start.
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
    // Accepts the key event, not the dialog: the key ends here and never reaches QDialog, which
    // would act on it.
    case Qt::Key_Enter: e->accept(); break;
    default: QDialog::keyPressEvent(e);
    }
}

void TfrmBrelm::FormActivate()
{
    FTickCount = 0;
    // raise() puts a widget above its siblings, so the captions must follow the image or it would
    // cover them.
    imgBrelmBlur->raise();
    lblName->raise();
    lblCopyright->raise();
    quellart::enable_timer(Timer);
}

void TfrmBrelm::TimerTimer()
{
    // The first tick uncovers the sharp image, the next one closes the box; at 3000 ms a tick each
    // image has about three seconds.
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
