// "2D Image Processing" offscreen: its enabling rules, and captures from the demo scanner.
#include "ui/image_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "imaging/jpeg.h"
#include "sim/imaging.h"
#include "sim/sim_link.h"
#include "support/support.h"
#include "ui/command_memory.h"
#include "ui/form_view.h"
#include "ui_test_support.h"

using namespace veltrix;
using namespace veltrix::ui;

namespace {

// Tests the 2D Image Processing dialog and its capture window against the simulated scanner: which
// controls enable which, the pictures, videos and signatures written to disk, abort and cancel
// paths, and the error messages. Setup gives each test a temporary folder, a recording prompter,
// and a CommandMemory whose port names the sim transport and whose image-save settings start in
// that folder. Capture buttons block until the run ends, so the modal capture and save windows are
// driven by onModal handlers, askSaveName stubs or QTimer polls that are set up before the click.
// asString turns a byte vector into a std::string, so saved files can be compared byte for byte
// with sim::generatedJpeg output.
std::string asString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

// Setup's members are destroyed in reverse order, so memory and prompter go before dir removes the
// temporary folder.
class ImageDialogTest : public QObject {
  Q_OBJECT

  struct Setup {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    CommandMemory memory;
    std::string folder;
    Setup() {
      // The text before the colon picks the transport. The failure test registers its own "quiet"
      // transport and switches to "quiet:RX15" the same way.
      memory.port.port = "sim:RX15";
      memory.imageSave = std::make_unique<imaging::ImageSaveSettings>(
          imaging::ImageSaveSettings::startup(dir.path().string()));
      // The startup folder is kept, so tests know where auto-saved files are written.
      folder = memory.imageSave->folder;
    }
  };

 private slots:
  void theToolsMenuOpensItForRx15Only() {
    uitest::Fixture f;
    f.choose(5);
    // With model 5 the action is disabled, and with model 15 it is enabled, as the test name says.
    QVERIFY(!f.window.action(kImageProcessing)->isEnabled());
    f.choose(15);
    QVERIFY(f.window.action(kImageProcessing)->isEnabled());
    QString title;
    uitest::onModal("2D Image Processing", [&](QWidget* w) {
      title = w->windowTitle();
      static_cast<QDialog*>(w)->accept();
    });
    f.window.action(kImageProcessing)->trigger();
    QCOMPARE(title, QString("2D Image Processing"));
    // Opening the dialog shows no prompter message.
    QVERIFY(f.prompter.shown.empty());
  }

  void enablingRules() {
    Setup s;
    ImageProcessingDialog d(s.memory, 15, s.prompter, nullptr);
    QCOMPARE(d.folderEdit()->text(), QString::fromStdString(s.folder));
    QCOMPARE(d.titleEdit()->text(), QString("FILE"));
    QVERIFY(d.activeRadio()->isChecked());
    QVERIFY(d.dateTimeRadio()->isChecked());
    // Without Auto Save the naming and both edits are off.
    QVERIFY(!d.dateTimeRadio()->isEnabled());
    QVERIFY(!d.titleEdit()->isEnabled());
    QVERIFY(!d.folderEdit()->isEnabled());
    // Auto Save enables the naming radios and the folder edit. The title edit stays off while
    // date-time naming is chosen.
    d.autoSaveBox()->click();
    QVERIFY(d.sequenceRadio()->isEnabled());
    QVERIFY(d.folderEdit()->isEnabled());
    QVERIFY2(!d.titleEdit()->isEnabled(), "date-time names have no title");
    d.sequenceRadio()->click();
    QVERIFY(d.titleEdit()->isEnabled());
    // Passive unchecks and disables Keep Image Capture; Active enables it again.
    d.keepBox()->click();
    QVERIFY(d.keepBox()->isChecked());
    // Passive both unchecks Keep Image Capture and disables it. Returning to Active re-enables the
    // box but leaves it unchecked.
    d.passiveRadio()->click();
    QVERIFY(!d.keepBox()->isChecked());
    QVERIFY(!d.keepBox()->isEnabled());
    d.activeRadio()->click();
    QVERIFY(d.keepBox()->isEnabled());
    QVERIFY(!d.keepBox()->isChecked());
    // The clicks are written straight into memory.imageSave, with no OK step, so the settings
    // already hold auto-save and title-sequence naming.
    QVERIFY(s.memory.imageSave->autoSave);
    QVERIFY(s.memory.imageSave->naming == imaging::ImageSaveSettings::Naming::TitleSequence);
    // Every control has its widget, the Save to File group below the columns too, and shows
    // the view-model's state.
    for (const editor::Control* c : d.form().controls())
      QVERIFY2(d.view()->widget(c->name) != nullptr, c->name.c_str());
    // expectBound checks that every widget shows its control's current view-model value.
    uitest::expectBound(d.view(), "after the rules ran");
  }

  void pictureAndVideoFromTheDemoScanner() {
    Setup s;
    ImageProcessingDialog d(s.memory, 15, s.prompter, nullptr);
    d.show();
    d.autoSaveBox()->click();
    d.sequenceRadio()->click();
    d.showBox()->click();
    // The folder does not exist yet: the capture creates it, parents and all.
    const std::string folder = s.dir.file("new/images");
    uitest::typeInto(d.folderEdit(), QString::fromStdString(folder));
    QString windowTitle;
    // The handler only reads the title. The capture window is left to finish and close by itself.
    uitest::onModal("Image Processing", [&](QWidget* w) { windowTitle = w->windowTitle(); });
    d.captureButton()->click();  // returns when the capture is over
    QVERIFY2(s.prompter.shown.empty(),
             s.prompter.shown.empty() ? "" : s.prompter.shown[0].text.c_str());
    QCOMPARE(windowTitle, QString("Image Processing"));
    // With title-sequence naming and the default title, the first file is FILE0001. The sequence
    // then advances to 2, so the video that follows is FILE0002.
    const std::string picture = folder + "/FILE0001.jpg";
    QVERIFY(std::filesystem::exists(picture));
    // A byte-for-byte match with the sim's generated 640x480 JPEG shows that the received data is
    // saved unchanged.
    QCOMPARE(test::slurp(picture), asString(sim::generatedJpeg(640, 480, 0)));
    QVERIFY2(d.lastImageWindow() != nullptr, "Show Received Image opens our picture window");
    QCOMPARE(s.memory.imageSave->sequence, 2);

    bool sawVideoWindow = false;
    uitest::onModal(
        "Video", [&](QWidget*) { sawVideoWindow = true; }, 6000);
    d.videoButton()->click();
    QVERIFY(s.prompter.shown.empty());
    QVERIFY(sawVideoWindow);
    const std::string video = folder + "/FILE0002.avi";
    QVERIFY(std::filesystem::exists(video));
    // The video is first written to a working file, which must be gone once FILE0002.avi exists.
    QVERIFY2(!std::filesystem::exists(folder + "/_norvalink_.avi"), "the working file is gone");
    // This needs ffprobe on the PATH. The output lists width and then the counted frames, so
    // "160,15" means 160 pixels wide and 15 frames.
    const auto probe = test::runCommand(
        "ffprobe -v error -count_frames -show_entries stream=nb_read_frames,width -of csv=p=0 " +
        video);
    QCOMPARE(QString::fromStdString(probe.out).trimmed(), QString("160,15"));
  }

  void abortIsSilentAndSavesNothing() {
    Setup s;
    ImageProcessingDialog d(s.memory, 15, s.prompter, nullptr);
    d.show();
    d.autoSaveBox()->click();
    // Abort is clicked as soon as the capture window appears, before any data has been kept.
    uitest::onModal("Image Processing",
                    [](QWidget* w) { static_cast<CaptureWindow*>(w)->abortButton()->click(); });
    d.videoButton()->click();
    QVERIFY(s.prompter.shown.empty());
    QVERIFY(!d.capturing());
    QVERIFY(d.isEnabled());
    // Nothing was saved, so the auto-save folder is either never created or left empty.
    QVERIFY(!std::filesystem::exists(s.folder) || std::filesystem::is_empty(s.folder));
  }

  void signaturesAreSavedAsTheyComeUntilAbort() {
    Setup s;
    ImageProcessingDialog d(s.memory, 15, s.prompter, nullptr);
    d.show();
    d.autoSaveBox()->click();
    d.sequenceRadio()->click();
    uitest::typeInto(d.titleEdit(), "SIG");
    const std::string second = s.folder + "/SIG0002.jpg";
    // Once two signatures are kept, the user presses Abort.
    auto* poll = new QTimer(&d);
    connect(poll, &QTimer::timeout, [poll, second] {
      auto* w = qobject_cast<CaptureWindow*>(QApplication::activeModalWidget());
      if (w && std::filesystem::exists(second)) {
        w->abortButton()->click();
        poll->stop();
      }
    });
    poll->start(20);
    // The click blocks until the poll's Abort ends the signature run.
    d.signatureButton()->click();
    QVERIFY(s.prompter.shown.empty());
    QCOMPARE(test::slurp(s.folder + "/SIG0001.jpg"), asString(sim::generatedJpeg(320, 120, 0, 1)));
    QVERIFY(std::filesystem::exists(second));
  }

  void videoWindowCountsFramesUnderThePreview() {
    CaptureWindow w(nullptr);
    // Video mode is set before showing, so the frame label and the counter text are both laid out.
    w.showVideo(true);
    w.show();
    QImage frame(160, 120, QImage::Format_RGB32);
    frame.fill(Qt::gray);
    w.showFrame(frame);
    w.showFrame(frame);
    QVERIFY(!w.frame()->isHidden());
    QVERIFY(!w.text()->isHidden());
    QVERIFY2(w.text()->text().startsWith("2 frames received"), qPrintable(w.text()->text()));
    // The counter text must start at or below the frame's bottom edge, never overlapping the
    // preview.
    QVERIFY(w.text()->geometry().top() >= w.frame()->geometry().bottom());
    // finished() ends the window's run, so the test leaves no capture pending.
    w.finished();
  }

  void cancelInTheSignatureSaveDialogEndsTheRun() {
    Setup s;
    ImageProcessingDialog d(s.memory, 15, s.prompter, nullptr);
    d.show();
    int asked = 0;
    const std::string first = s.dir.file("first.jpg");
    // The first signature is saved, the second's dialog is cancelled: no third one is asked.
    d.askSaveName = [&](const QString&, const QString&) {
      return ++asked == 1 ? QString::fromStdString(first) : QString();
    };
    d.signatureButton()->click();
    QCOMPARE(asked, 2);
    QVERIFY(!d.capturing());
    QVERIFY(d.isEnabled());
    QVERIFY(s.prompter.shown.empty());
    QVERIFY(std::filesystem::exists(first));
  }

  // A capture that fails says why, as the command line does: the receive loop's reason, or
  // the system's when the file cannot be written.
  void failuresSayWhy() {
    Setup s;
    sim::ScannerConfig config = sim::defaultConfig(15);
    // The sim scanner is configured with faults.silenceAfter = 2, and the expected message starts
    // with "(no data".
    config.imaging.faults.silenceAfter = 2;
    auto quiet = std::make_shared<sim::Scanner>(config);
    // The opener captures the shared_ptr, so the same scanner object outlives every opening of the
    // "quiet" port.
    s.memory.links.addTransport("quiet",
                                [quiet](const PortName&, const PortSettings&, Clock& clock) {
                                  return sim::simOpener(quiet, clock)();
                                });
    s.memory.port.port = "quiet:RX15";
    ImageProcessingDialog d(s.memory, 15, s.prompter, nullptr);
    d.show();
    d.captureButton()->click();
    QCOMPARE(s.prompter.shown.size(), std::size_t{1});
    QCOMPARE(s.prompter.shown[0].caption, std::string("NG"));
    const std::string silent = s.prompter.shown[0].text;
    // rfind with position 0 is a prefix test: the message must begin with this text.
    QVERIFY2(silent.rfind("Failed to process image! (no data", 0) == 0, silent.c_str());

    s.prompter.shown.clear();
    // Switching back to the sim port lets the capture succeed, so only the save fails. Unlike the
    // auto-save folder, the missing parent of the chosen path is not created, and the error
    // carries the system's reason after the quoted path.
    s.memory.port.port = "sim:RX15";
    const std::string nowhere = s.dir.file("missing/pic.jpg");
    d.askSaveName = [&](const QString&, const QString&) { return QString::fromStdString(nowhere); };
    d.captureButton()->click();
    QCOMPARE(s.prompter.shown.size(), std::size_t{1});
    QCOMPARE(s.prompter.shown[0].caption, std::string("Error"));
    const std::string unsaved = s.prompter.shown[0].text;
    QVERIFY2(unsaved.rfind("Failed to save image file! (\"" + nowhere + "\": ", 0) == 0,
             unsaved.c_str());
  }

  void abortStaysInReachWhileTheSaveDialogIsOpen() {
    Setup s;
    ImageProcessingDialog d(s.memory, 15, s.prompter, nullptr);
    d.show();
    int dialogs = 0;
    bool abortEnabled = false;
    // The real save dialog: when it shows, the user clicks Abort on the capture window. A click
    // on a window blocked by a modal dialog would be dropped.
    auto* poll = new QTimer(&d);
    // Each tick scans the top-level widgets for a visible QFileDialog. The first time one is
    // found, it records whether Abort is enabled and sends it a real mouse click, so a click on a
    // blocked window would be dropped as it would be for a user.
    connect(poll, &QTimer::timeout, [&, poll] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* save = qobject_cast<QFileDialog*>(w);
        if (!save || !save->isVisible()) continue;
        auto* capture = qobject_cast<CaptureWindow*>(QApplication::activeModalWidget());
        // A second sighting means the first click had no effect. The dialogs are then rejected by
        // hand, so the test fails instead of hanging.
        if (++dialogs > 1 || !capture) {
          // The click did nothing (or there is no capture window): end the run by hand so the
          // test fails instead of hanging.
          save->reject();
          if (capture) capture->reject();
          poll->stop();
          return;
        }
        abortEnabled = capture->abortButton()->isEnabled();
        QTest::mouseClick(capture->abortButton(), Qt::LeftButton);
        return;
      }
    });
    poll->start(20);
    d.signatureButton()->click();
    // A count of exactly 1 shows that the Abort click closed the save dialog before the next 20 ms
    // tick.
    QCOMPARE(dialogs, 1);
    QVERIFY(abortEnabled);
    QVERIFY(!d.capturing());
    QVERIFY(s.prompter.shown.empty());
    for (QWidget* w : QApplication::topLevelWidgets())
      QVERIFY(!qobject_cast<QFileDialog*>(w) || !w->isVisible());
  }

  void withoutAutoSaveTheSaveDialogAsksWithTheFormatsFilter() {
    Setup s;
    ImageProcessingDialog d(s.memory, 15, s.prompter, nullptr);
    d.show();
    QString filter, suffix;
    const std::string chosen = s.dir.file("chosen.jpg");
    // The stub records the filter and suffix the dialog would be opened with, then returns a fixed
    // path.
    d.askSaveName = [&](const QString& f, const QString& x) {
      filter = f;
      suffix = x;
      return QString::fromStdString(chosen);
    };
    d.captureButton()->click();
    QCOMPARE(filter, QString("JPEG Format (*.jpg)"));
    QCOMPARE(suffix, QString("jpg"));
    QCOMPARE(test::slurp(chosen), asString(sim::generatedJpeg(640, 480, 0)));
    // Show Received Image without Auto Save: shown, not saved, no dialog.
    d.showBox()->click();
    filter.clear();
    d.captureButton()->click();
    QVERIFY(filter.isEmpty());
    QVERIFY(d.lastImageWindow() != nullptr);
  }
};

QTEST_MAIN(ImageDialogTest)
#include "image_dialog_test.moc"
