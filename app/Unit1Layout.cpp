/*
 * Holds the main window as a table of constant rows, which TForm1 hands to BuildForm together with
 * its handlers. Rows refer to each other by name: a parent stands above its children, and
 * positions count from the parent's corner, so RFImage at 2, 2 leaves a rim of 2 pixels inside its
 * 66 by 36 panel. Component names must match those TForm1::TakeComponents looks up, and handler
 * names those in TForm1::Handlers. Tab order comes from its own field, not from the row order:
 * Import is 0 although the RF Save button's row precedes it.
 */
#include "Unit1Layout.h"

namespace {

using Kind = TComponentKind;

// The text shown to the user stands before the bar, the pattern that selects files after it; both
// dialogs share it.
constexpr const char* kBitmaps = "Bitmaps (*.bmp)|*.bmp";

// Left to right: the RF tile, the imported picture, the LF tile, each framed
// by its panel, with its button beneath.
constexpr TLayoutRow kLayout[] = {
    {.kind = Kind::Form, .name = "Form1", .width = 225, .height = 81, .caption = "Floors", .onClose = "FormClose"},
    {.kind = Kind::OpenPictureDialog, .name = "OpenPictureDialog1", .title = "Import Image Dialog",
     .filter = kBitmaps, .defaultExt = "bmp",
     .options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing},
    {.kind = Kind::SavePictureDialog, .name = "SavePictureDialog1", .title = "Save Image Dialog", .filter = kBitmaps,
     .defaultExt = "bmp", .options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing},
    {.kind = Kind::Panel, .name = "MainPanel", .parent = "Form1", .left = 0, .top = 0, .width = 225, .height = 81},
    {.kind = Kind::Panel, .name = "RFImagePanel", .parent = "MainPanel", .left = 8, .top = 8, .width = 66,
     .height = 36},
    {.kind = Kind::Image, .name = "RFImage", .parent = "RFImagePanel", .left = 2, .top = 2, .width = 62, .height = 32},
    {.kind = Kind::Panel, .name = "ImportedImagePanel", .parent = "MainPanel", .left = 96, .top = 8, .width = 36,
     .height = 36},
    {.kind = Kind::Image, .name = "ImportedImage", .parent = "ImportedImagePanel", .left = 2, .top = 2, .width = 32,
     .height = 32},
    {.kind = Kind::Panel, .name = "LFImagePanel", .parent = "MainPanel", .left = 152, .top = 8, .width = 66,
     .height = 36},
    {.kind = Kind::Image, .name = "LFImage", .parent = "LFImagePanel", .left = 2, .top = 2, .width = 62, .height = 32},
    {.kind = Kind::Button, .name = "SaveRFImageButton", .parent = "MainPanel", .left = 8, .top = 51, .width = 66,
     .height = 22, .caption = "Save", .hint = "Save the RF tile as a BMP file", .enabled = false, .tabOrder = 1,
     .onClick = "SaveRFImageButtonClick"},
    {.kind = Kind::Button, .name = "ImportImageButton", .parent = "MainPanel", .left = 80, .top = 51, .width = 66,
     .height = 22, .caption = "Import", .isDefault = true, .tabOrder = 0, .onClick = "ImportImageButtonClick"},
    {.kind = Kind::Button, .name = "SaveLFImageButton", .parent = "MainPanel", .left = 152, .top = 51, .width = 66,
     .height = 22, .caption = "Save", .hint = "Save the LF tile as a BMP file", .enabled = false, .tabOrder = 2,
     .onClick = "SaveLFImageButtonClick"},
};

}  // namespace

// The span points at the table without copying it, which is sound because the table lasts as long
// as the program.
std::span<const TLayoutRow> Unit1Layout() { return kLayout; }
