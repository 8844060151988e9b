// The front-end's forms, created in their order: the main window first,
// then the about box, the style configuration and the ini editor.
#pragma once

#include <QString>

#include <memory>

class TfrmMain;
class TfrmBrelm;
class TfrmConfig;
class TfrmInifiles;

struct Forms {
    std::unique_ptr<TfrmMain> frmMain;
    TfrmBrelm* frmBrelm;       // owned by frmMain
    TfrmConfig* frmConfig;     // owned by frmMain
    TfrmInifiles* frmInifiles; // owned by frmMain
};

Forms create_forms(const QString& program_file);

// The program body: the forms for the running program's own file, the main
// window shown, the event loop run.
int run_application(int argc, char** argv);
