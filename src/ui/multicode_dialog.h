// The "Multicode Settings" window: the picture area with its rulers and region markers, the
// region list and the view-model's controls. The rules are the view-model's; this window paints
// them and forwards the mouse, the list and the buttons.
#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>

#include "base/people.h"
#include "editor/multicode_dialog.h"

class QTableWidget;

namespace veltrix::ui {

class FormView;

// The picture, scaled to 376 x 240, with the rulers above and left of it and the markers over it.
// Painted in the dialog's own pixel grid: the picture's top left corner is at (63, 50).
class RegionPicture final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPictureX = 63;
  static constexpr int kPictureY = 50;

  explicit RegionPicture(editor::MulticodeDialog& model, QWidget* parent = nullptr);
  // Shows the document's multicode picture (the default picture when it has none).
  void reload();
  QSize sizeHint() const override;

 signals:
  void edited();  // a drag changed the edits

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  editor::MulticodeDialog& model_;
  QImage picture_;
};

class MulticodeWindow final : public QDialog {
  Q_OBJECT
 public:
  MulticodeWindow(editor::MulticodeDialog& model, Prompter& prompter, QWidget* parent);

  // "Select Image" after its file dialog: a BMP file, or a JPEG converted to one, becomes the
  // multicode picture; a file that does not decode leaves the picture as it was (false).
  bool loadPictureFile(const QString& path);

  RegionPicture* picture() const { return picture_; }
  QTableWidget* list() const { return list_; }
  FormView* view() const { return view_; }
  // Shows the model's rows, chosen row and picture.
  void refresh();
  void accept() override;
  void reject() override;

 private:
  void handleRequest();

  editor::MulticodeDialog& model_;
  Prompter& prompter_;
  RegionPicture* picture_;
  QTableWidget* list_;
  FormView* view_;
};

// Shows the dialog modally; true when it ended with OK.
bool runMulticodeDialog(editor::MulticodeDialog& model, Prompter& prompter, QWidget* parent);

// "Capture Image": asks for the port, captures one picture from the scanner and makes it the
// multicode picture (a JPEG as a BMP). False when cancelled or failed (the user was told).
bool captureMulticodePicture(editor::MulticodeDialog& model, Prompter& prompter, QWidget* parent);

}  // namespace veltrix::ui
