// Renders the main window and its dialogs offscreen into PNG files for review:
//   ui_screenshots OUTPUT_FOLDER
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <cstdio>

#include "device/ports.h"
#include "editor/code_id_page.h"
#include "editor/decode2d_dialogs.h"
#include "editor/format_page.h"
#include "editor/grid_editor.h"
#include "editor/multicode_dialog.h"
#include "editor/print_form.h"
#include "editor/scanner_page.h"
#include "editor/symbology_dialogs.h"
#include "model/models.h"
#include "sheet/print_options.h"
#include "sim/imaging.h"
#include "support/support.h"
#include "ui/com_dialog.h"
#include "ui/command_memory.h"
#include "ui/form_view.h"
#include "ui/image_dialog.h"
#include "ui/main_window.h"
#include "ui/memory_dialog.h"
#include "ui/multicode_dialog.h"
#include "ui/print_dialog.h"
#include "ui/progress_dialog.h"
#include "ui/report_view.h"
#include "ui/settings_sheet.h"
#include "ui/tabbed_dialog.h"
#include "ui/tool_dialogs.h"

using namespace veltrix;
using namespace veltrix::ui;

namespace {

int tabNamed(QTabWidget* tabs, const QString& caption) {
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == caption) return i;
  return -1;
}

// Shows the widget, then drains the event queue so layout and paint events run before grab()
// renders it into a pixmap. A failed write is only reported on stderr and does not stop the run.
// On success the path goes to stdout, so the output lists every file written.
void save(QWidget* w, const QDir& dir, const QString& name) {
  w->show();
  QApplication::processEvents();
  const QString path = dir.filePath(name + ".png");
  if (!w->grab().save(path))
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  else
    std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  // A 1920x1080 desktop, so windows get the room they would have on a usual screen.
  QTemporaryFile screens;
  // The temporary file must outlive the QApplication built below, because the offscreen platform
  // reads this screen description when the application starts. The file is removed when main
  // returns.
  screens.open();
  screens.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920,
                   "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  screens.flush();
  // The variable has to be set before the QApplication exists, since the platform plugin is chosen
  // and configured at construction.
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toLocal8Bit());
  // The offscreen platform warns about every dialog it cannot size natively.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
    // Debug output and the two known noisy warnings are dropped. Every other message still reaches
    // stderr.
    if (type != QtDebugMsg && !msg.contains("propagateSizeHints") && !msg.contains("XDG_RUNTIME"))
      std::fprintf(stderr, "%s\n", qPrintable(msg));
  });
  QApplication app(argc, argv);
  // The output folder is the first argument, or the current directory when none is given. mkpath
  // creates it and any missing parents.
  QDir dir(argc > 1 ? argv[1] : ".");
  dir.mkpath(".");
  test::ScriptedPrompter prompter;

  MainWindowOptions options;
  // Reports the same 1920x1080 size as the configured screen, so the window sizes itself as it
  // would on that desktop.
  options.screenSize = [] { return QSize(1920, 1080); };
  options.prompter = &prompter;
  MainWindow window(options);
  save(&window, dir, "main-empty");

  QComboBox* combo = window.modelCombo();
  // Picks the combo entry whose item data is 5. setCurrentIndex alone does not emit activated, the
  // user-interaction signal, so it is emitted by hand to run the window's handler for a chosen
  // model.
  combo->setCurrentIndex(combo->findData(5));
  emit combo->activated(combo->currentIndex());
  ReportView* tree = window.reportView();
  // Expands at most the first three top-level report items. std::min guards against a report with
  // fewer items.
  for (int i = 0; i < std::min(3, tree->topLevelItemCount()); ++i)
    tree->topLevelItem(i)->setExpanded(true);
  save(&window, dir, "main-rx05");

  Document& doc = window.document();
  // Keeps the high nibble of the second block byte and sets the low nibble to 2, for example 0x35
  // becomes 0x32. The report is then rebuilt so the shot with the changed-only box checked has a
  // difference to show.
  doc.block[1] = static_cast<uint8_t>((doc.block[1] & 0xF0) | 2);
  window.rebuildReport();
  window.changedOnlyBox()->setChecked(true);
  save(&window, dir, "main-rx05-changed");
  // Unchecked again so later code starts from the unfiltered report.
  window.changedOnlyBox()->setChecked(false);

  {
    // This sheet works on the main window's own document. The following loops build a fresh
    // Document per model instead.
    SettingsSheetDialog sheet(doc, prompter, &window);
    save(&sheet, dir, "sheet-scanner");
    sheet.tabs()->setCurrentIndex(1);
    save(&sheet, dir, "sheet-interface");
    sheet.reject();
  }
  // Every page of the sheet for the models whose sheets differ most: they must all keep one
  // size and their columns.
  for (int model : {5, 13, 15, 20}) {
    Document other;
    other.selectModel(model);
    SettingsSheetDialog sheet(other, prompter, &window);
    const QString name = QString::fromStdString(std::string(modelName(model))).toLower();
    for (int i = 0; i < sheet.tabs()->count(); ++i) {
      sheet.tabs()->setCurrentIndex(i);
      // Turns the caption into a file-name part, for example "Output Seq." becomes "output-seq"
      // and "Code Length" becomes "code-length".
      const QString tab = sheet.tabs()->tabText(i).toLower().remove('.').replace(' ', '-');
      save(&sheet, dir, "page-" + name + "-" + QString::number(i) + "-" + tab);
    }
    sheet.reject();
  }
  for (int model : {7, 12, 15}) {
    Document other;
    other.selectModel(model);
    SettingsSheetDialog sheet(other, prompter, &window);
    const QString name = QString::fromStdString(std::string(modelName(model))).toLower();
    save(&sheet, dir, "sheet-scanner-" + name);
    sheet.tabs()->setCurrentIndex(1);
    save(&sheet, dir, "sheet-interface-" + name);
    sheet.reject();
  }
  for (int model : {5, 7, 13}) {
    Document other;
    other.selectModel(model);
    SettingsSheetDialog sheet(other, prompter, &window);
    const QString name = QString::fromStdString(std::string(modelName(model))).toLower();
    sheet.tabs()->setCurrentIndex(2);
    save(&sheet, dir, "sheet-symbology-" + name);
    sheet.reject();
  }
  {
    // The biggest parameter dialogs, and the one most used.
    Document other;
    other.selectModel(5);
    // Each spec is paired with its file name. The two callbacks given to oneDMoreSpec answer true
    // for any name and ignore every change.
    const std::pair<editor::DialogSpec, const char*> dialogs[] = {
        {editor::oneDMoreSpec(
             other, {[](std::string_view) { return true; }, [](std::string_view, bool) {}}),
         "dialog-1d-more"},
        {editor::symbologySpec("gs1DataBar", other), "dialog-gs1-databar"},
        {editor::symbologySpec("ean13", other), "dialog-ean13"},
        {editor::twoDSymbologySpec(other), "dialog-2d-symbology"},
        {editor::symbologySpec("code39", other), "dialog-code39"},
        {editor::gs1FormattingSpec(5), "dialog-gs1-formatting"},
    };
    for (const auto& [spec, file] : dialogs) {
      // The parameter dialog binds the spec to the document, and FormDialog is the widget that
      // shows it.
      editor::ParamDialog p(spec, other, prompter);
      FormDialog d(p, prompter, &window);
      save(&d, dir, file);
    }
  }
  for (int model : {5, 12}) {
    Document other;
    other.selectModel(model);
    SettingsSheetDialog sheet(other, prompter, &window);
    const QString name = QString::fromStdString(std::string(modelName(model))).toLower();
    for (const char* tab : {"Output Seq.", "Code Length", "Code ID"}) {
      // Tabs are found by caption rather than by index, because the position of these pages is not
      // fixed across models. The file name is built from the caption the same way as above, for
      // example "sheet-code-id-<model>".
      sheet.tabs()->setCurrentIndex(tabNamed(sheet.tabs(), tab));
      save(&sheet, dir,
           "sheet-" + QString(tab).toLower().remove('.').replace(' ', '-') + "-" + name);
    }
    // The Code ID page's form is treated as a CodeIdPage so its buttons can be clicked directly.
    auto& codeId =
        static_cast<editor::CodeIdPage&>(sheet.pageView(tabNamed(sheet.tabs(), "Code ID"))->form());
    // set5 is clicked before the two buttons below, so the dialogs they open reflect the page
    // after that click.
    codeId.click("set5");
    for (const char* button : {"more1D", "more2D"}) {
      editor::ClickResult r = codeId.click(button);
      // A click that yields no dialog is skipped, so no file is written for it.
      if (!r.dialog) continue;
      FormDialog d(static_cast<editor::Dialog&>(*r.dialog), prompter, &sheet);
      // button[4] is the character after "more": '1' for "more1D" gives "code-id-1d-<model>",
      // anything else gives "2d".
      save(&d, dir, QString("code-id-") + (button[4] == '1' ? "1d-" : "2d-") + name);
      d.reject();
    }
    sheet.reject();
  }
  for (int model : {5, 6, 15}) {
    Document other;
    other.selectModel(model);
    auto decode = editor::makeDecode2DDialog(model, other.block);
    FormDialog d(*decode, prompter, &window);
    const QString name = QString::fromStdString(std::string(modelName(model))).toLower();
    save(&d, dir, "decode2d-" + name);
    // Only a dialog that has a tab widget gets the two extra shots. The first goes to the second
    // page of the tab widget nested in the first tab, the second to the outer second tab.
    if (QTabWidget* tabs = d.tabs()) {
      auto* inner = tabs->widget(0)->findChild<QTabWidget*>();
      inner->setCurrentIndex(1);
      save(&d, dir, "decode2d-" + name + "-decode-mode");
      tabs->setCurrentIndex(1);
      save(&d, dir, "decode2d-" + name + "-video");
    }
  }
  {
    // A picture of a few barcodes, as a JPEG the way the scanner sends one.
    QImage shot(752, 480, QImage::Format_RGB32);
    // Draws three stripe blocks. Block b starts at x = 60 + 230b, y = 80 + 110b, and each is 90
    // pixels tall. Within a block a bar is placed every 6 pixels, with widths cycling 1, 2, 3, 1,
    // … since (x / 6) % 3 + 1 gives 1 at x=0, 2 at x=6 and 3 at x=12. The last block ends near
    // x=721, inside the 752-pixel width.
    shot.fill(QColor(225, 220, 205));
    QPainter p(&shot);
    for (int bar = 0; bar < 3; ++bar)
      for (int x = 0; x < 200; x += 6)
        p.fillRect(60 + bar * 230 + x, 80 + bar * 110, (x / 6) % 3 + 1, 90, Qt::black);
    // Painting is ended before the image is encoded.
    p.end();
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    shot.save(&jpeg, "JPG");
    Document rx05;
    rx05.selectModel(5);
    // The JPEG bytes are stored in the document as a string, the form the multicode dialog reads
    // its picture from.
    rx05.multicodePicture = jpeg.data().toStdString();
    editor::MulticodeDialog regions(rx05, prompter);
    MulticodeWindow w(regions, prompter, &window);
    save(&w, dir, "multicode-empty");
    // Each row holds left, top, right and bottom, in the same order as names below.
    const int rects[3][4] = {{8, 16, 36, 38}, {38, 40, 66, 62}, {68, 63, 96, 86}};
    // For each of the three slots: choose it, fill its four edges, set codeType to 26 for the
    // middle slot and 9 for the others, then commit it with modify.
    for (int k = 0; k < 3; ++k) {
      regions.choose(k);
      const char* names[] = {"left", "top", "right", "bottom"};
      for (int i = 0; i < 4; ++i) regions.setText(names[i], std::to_string(rects[k][i]));
      regions.select("codeType", k == 1 ? 26 : 9);
      regions.modify();
    }
    // Re-selects the middle region, and refreshes the picture view and then the window before the
    // shot.
    regions.choose(1);
    w.view()->refresh();
    w.refresh();
    save(&w, dir, "multicode-regions");
  }
  // The format editing and driver licence pages, the editing format sheet and its dialogs.
  {
    Document rx12;
    rx12.selectModel(12);
    SettingsSheetDialog sheet(rx12, prompter, &window);
    // The format-editing page of the sheet is captured first. The same block then feeds the
    // standalone editing-format dialog below.
    sheet.tabs()->setCurrentIndex(tabNamed(sheet.tabs(), "Format Editing"));
    save(&sheet, dir, "sheet-format-editing-rx12");
    sheet.reject();
    editor::EditingFormatSheet format(rx12.block, 0, editor::FormatContext{12, true, false},
                                      prompter);
    TabbedFormDialog d(format, prompter, &window);
    const char* names[] = {"format-conditions", "format-fields", "format-sequence"};
    for (int i = 0; i < 3; ++i) {
      d.tabs()->setCurrentIndex(i);
      save(&d, dir, names[i]);
    }
    format::FormatRecord work = format::FormatRecord::load(rx12.block, 0, 768);
    editor::FieldDialog field(work, 1, editor::FormatContext{12, true, false}, prompter);
    FormDialog fd(field, prompter, &window);
    save(&fd, dir, "format-field");
    editor::TimeStampDialog stamp(rx12.block, rx12.modelId, prompter);
    FormDialog sd(stamp, prompter, &window);
    save(&sd, dir, "format-time-stamp");
    editor::SubstitutionDialog types(rx12.block, 12);
    FormDialog td(types, prompter, &window);
    save(&td, dir, "format-substitution");
  }
  {
    Document rx05;
    rx05.selectModel(5);
    // These three bytes are set before the sheet is built, so its pages read them when they are
    // created.
    rx05.block[800] = 2;
    rx05.block[801] = 118;
    rx05.block[802] = 3;
    SettingsSheetDialog sheet(rx05, prompter, &window);
    sheet.tabs()->setCurrentIndex(tabNamed(sheet.tabs(), "Format Editing"));
    save(&sheet, dir, "sheet-format-editing-rx05");
    sheet.tabs()->setCurrentIndex(tabNamed(sheet.tabs(), "Driver License Parsing"));
    save(&sheet, dir, "sheet-licence-fields");
    // Switches the licence page's inner tab bar named "tabs" to its second tab when it exists. The
    // shot is taken either way.
    if (auto* tabs = sheet.tabs()->currentWidget()->findChild<QTabBar*>("tabs"))
      tabs->setCurrentIndex(1);
    save(&sheet, dir, "sheet-licence-sequence");
    sheet.reject();
  }
  {
    // Edits the main window's document block, not a fresh model.
    editor::VibratorDialog vibrator(doc.block);
    FormDialog d(vibrator, prompter, &window);
    save(&d, dir, "vibrator");
  }
  {
    editor::GridEditor grid(editor::KeyFieldKind::Keys, 8, {'A', 13}, true, prompter,
                            [](const std::vector<uint8_t>&) {});
    FormDialog d(grid, prompter, &window);
    save(&d, dir, "grid-keys");
  }
  {
    editor::GridEditor grid(editor::KeyFieldKind::Plain, 16, {'1', '2'}, false, prompter,
                            [](const std::vector<uint8_t>&) {});
    FormDialog d(grid, prompter, &window);
    save(&d, dir, "grid-ascii");
  }
  {
    // The port list holds one pair of path and description. The last argument names a simulated
    // device.
    editor::ComForm form(ComTemplate::WithSettingsType, SessionPurpose::Download, {},
                         SessionKind::Both, false,
                         {{"/dev/ttyACM0", "Norvalink RX05 (USB 1a2b:3c4d)"}}, "sim:RX05");
    FormDialog d(form, prompter, &window);
    save(&d, dir, "com-download");
  }
  {
    editor::ComForm form(ComTemplate::WithSettingsType, SessionPurpose::Read, {},
                         SessionKind::Current, true, {}, "sim:RX05");
    FormDialog d(form, prompter, &window);
    save(&d, dir, "com-read");
  }
  {  // The hint under the port shows when a user outside the device's group runs this
     // (setpriv --reuid=nobody ...): /dev/ttyS0 is root's or dialout's on most machines.
    editor::ComForm form(ComTemplate::Plain, SessionPurpose::Tool, {}, SessionKind::Current, false,
                         {{"/dev/ttyS0", "on-board serial port"}}, "");
    FormDialog d(form, prompter, &window);
    save(&d, dir, "com-no-permission");
  }
  {
    sheet::PrintOptions kept;
    editor::PrintForm form(doc, kept);
    FormDialog d(form, prompter, &window);
    save(&d, dir, "print");
  }
  {
    // Fixed clock values, so the picture is the same on every run.
    editor::RtcForm form({2026, 3, 5, 14, 7, 9}, prompter);
    FormDialog d(form, prompter, &window);
    save(&d, dir, "rtc");
  }
  {
    editor::KeyboardTableForm form(prompter);
    FormDialog d(form, prompter, &window);
    save(&d, dir, "keyboard-table");
  }
  {
    MemoryDialogModel model("/home/user");
    // The clock callback returns a constant, so the dialog's output does not depend on when the
    // program runs.
    editor::MemoryForm form(model, prompter, [] { return int64_t{1772672523}; });
    MemoryDialog d(
        form, prompter, [](MemoryDialog&, const std::string&) {}, &window);
    save(&d, dir, "memory");
    // Clicks the autoSave radio button found by name in the form view, then captures the dialog in
    // that mode.
    qobject_cast<QRadioButton*>(d.view()->widget("autoSave"))->click();
    save(&d, dir, "memory-auto");
    StatusDialog status(&d);
    status.text()->setText("Memory data reading...Finished.");
    // The text is set before finished() is called, so the finished state is what gets captured.
    status.finished();
    save(&status, dir, "memory-status");
  }
  {
    ProgressDialog d(&window);
    d.textLabel()->setText("Downloading...");
    // 300 of 864 fills about 35 percent of the bar.
    d.bar()->setRange(0, 864);
    d.bar()->setValue(300);
    save(&d, dir, "progress");
  }
  {
    CommandMemory memory;
    // Set before the dialog is built, because the constructor is given this memory object.
    memory.imageSave = std::make_unique<imaging::ImageSaveSettings>(
        imaging::ImageSaveSettings::startup("/home/user"));
    ImageProcessingDialog d(memory, 15, prompter, &window);
    save(&d, dir, "image-processing");
    d.autoSaveBox()->click();
    d.sequenceRadio()->click();
    save(&d, dir, "image-processing-auto");
    CaptureWindow receiving(&d);
    receiving.text()->setText(imaging::kPicturePrompt);
    receiving.bar()->setRange(0, 100);
    receiving.bar()->setValue(40);
    // The bar is shown explicitly before the shot.
    receiving.bar()->show();
    save(&receiving, dir, "image-receiving");
    CaptureWindow video(&d);
    video.showVideo(true);
    // Builds a small generated JPEG in memory and decodes it with QImage::fromData, so the video
    // window shows a real frame.
    const auto frame = sim::generatedJpeg(160, 120, 4);
    video.showFrame(QImage::fromData(frame.data(), static_cast<int>(frame.size())));
    save(&video, dir, "image-video");
    const auto picture = sim::generatedJpeg(640, 480, 0);
    ImageWindow shown(QImage::fromData(picture.data(), static_cast<int>(picture.size())),
                      "FILE0001.jpg", &d);
    save(&shown, dir, "image-shown");
  }
  // Returns 0 even when some files failed to save. Such failures appear only on stderr.
  return 0;
}
