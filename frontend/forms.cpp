#include "forms.h"

#include "uBrelmCopyright.h"
#include "uConfigure.h"
#include "uInifiles.h"
#include "uMain.h"

#include <QApplication>
#include <QFont>

namespace {

// The forms are laid out in pixels for a small sans-serif face; a condensed
// face of that size keeps every caption inside its control.
void set_form_font()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    QApplication::setFont(font);
}

} // namespace

Forms create_forms(const QString& program_file)
{
    set_form_font();
    Forms f;
    f.frmMain = std::make_unique<TfrmMain>(program_file);
    f.frmBrelm = new TfrmBrelm(f.frmMain.get());
    f.frmConfig = new TfrmConfig(f.frmMain.get());
    f.frmInifiles = new TfrmInifiles(f.frmMain.get());
    f.frmMain->setForms(f.frmBrelm, f.frmConfig, f.frmInifiles);
    return f;
}

int run_application(int argc, char** argv)
{
    QApplication app(argc, argv);
    Forms forms = create_forms(QCoreApplication::applicationFilePath());
    forms.frmMain->show();
    return app.exec();
}
