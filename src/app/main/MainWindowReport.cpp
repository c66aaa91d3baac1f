/*
 * Writes a text report of the main window's state to a file as key=value lines, with places given
 * as x,y points. It covers the category and format boxes, the parameter boxes, the tabs, the
 * caption buttons, the data file names and the lines from MainWindowReportLines.
 * InstallMainWindowReport makes one shared report and writes it from the boxes' events, the
 * window's show and preview events, and a 100 ms timer. Each write builds the whole text and
 * touches the file only when that text differs from the last text written.
 */
#include "app/main/MainWindowReport.h"

#include "app/main/MainForm.h"
#include "app/main/MainWindowReportLines.h"
#include "app/main/ProgramDataFiles.h"
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Window.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/forms/CaptionObject.h"
#include "skin/forms/FrameObjects.h"
#include "skin/forms/SkinForm.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace tovrel {

// Converts a screen point into one relative to the window's outer top-left corner; for example,
// screen 500,300 in a window at 400,200 gives 100,100.
std::string InWindow(TForm& form, TPoint screen)
{
    return std::to_string(screen.X - form.Left()) + ',' + std::to_string(screen.Y - form.Top());
}

std::string CentreOf(TForm& form, TControl& control)
{
    return InWindow(form, control.ClientToScreen(Point(control.Width() / 2, control.Height() / 2)));
}

// Screen left and top of the control's client area, then its width and height.
std::string ScreenRect(TControl& control)
{
    const TPoint p = control.ClientToScreen(Point(0, 0));
    return std::to_string(p.X) + ',' + std::to_string(p.Y) + ',' + std::to_string(control.Width()) + ',' +
           std::to_string(control.Height());
}

std::string ScreenCentre(TControl& control)
{
    const TPoint p = control.ClientToScreen(Point(control.Width() / 2, control.Height() / 2));
    return std::to_string(p.X) + ',' + std::to_string(p.Y);
}

namespace {

const char* BoxName(TParameterBox box)
{
    // The names must follow the order BoxIndex gives the boxes, so a new box needs a name at its
    // index here.
    static const char* const kNames[] = {"framesize",    "videobitrate", "framerate",
                                         "audiobitrate", "samplerate",   "aspect"};
    return kNames[BoxIndex(box)];
}

class TMainWindowReport {
public:
    TMainWindowReport(TMainForm& main, std::string path) : main_(main), path_(std::move(path)) {}

    // Writes the report when its text changed since the last time.
    void Write()
    {
        // Nothing is read or written while the window is being destroyed.
        if (main_.ComponentState().Contains(csDestroying))
            return;
        std::ostringstream text;
        WriteOffice(text, "category", *main_.CategoryBox());
        WriteOffice(text, "format", *main_.FormatBox());
        text << "key=" << main_.Data().All_Trant_Number << '\n';
        for (TParameterBox box : kParameterBoxes) {
            const std::string key = std::string("box.") + BoxName(box);
            TskSkinComboBox& combo = *main_.ParameterBox(box);
            text << key << '=' << combo.Text() << '\n';
            // Its middle, and the middle of its top row: the edge as drawn.
            if (combo.Showing())
                text << key << ".at=" << CentreOf(main_, combo) << '\n'
                     << key << ".top.at=" << InWindow(main_, combo.ClientToScreen(Point(combo.Width() / 2, 0))) << '\n';
            WriteDroppedList(text, key, combo);
        }
        WriteTabs(text);
        WriteFrame(text);
        text << "sound=" << AfterBatchSoundFile() << '\n'
             << "help=" << HelpPageFile() << '\n'
             << "home=" << ReadmeFile() << '\n';
        WriteRunLines(text, main_);
        WriteLogLines(text, main_);
        WriteMenuLines(text, main_);
        WriteHintLines(text);
        WriteDialogLines(text, main_);
        // Unchanged text writes nothing, so a timer write costs only the building of the text.
        if (text.str() == written_)
            return;
        written_ = text.str();
        // Renamed into place, so a script that sees the file finds it whole.
        const std::string partial = path_ + ".part";
        {
            std::ofstream out(partial, std::ios::trunc);
            out << written_;
            if (!out)
                throw std::runtime_error("cannot write " + partial);
        }
        // A failed write or rename throws, so the event or timer that called Write sees the error.
        if (std::rename(partial.c_str(), path_.c_str()) != 0)
            throw std::runtime_error("cannot write " + path_);
    }

private:
    void WriteOffice(std::ostream& out, const std::string& key, TskSkinOfficeComboBox& box) const
    {
        const int index = box.ItemIndex(), count = box.Items()->Count();
        // The open flag is streamed as a bool without boolalpha, so it appears as 1 or 0.
        out << key << ".at=" << CentreOf(main_, box) << '\n'
            << key << ".index=" << index << '\n'
            << key << ".open=" << box.IsPopupVisible() << '\n';
        // With no selection (index -1) or an index past the list, no title line is written.
        if (index >= 0 && index < count)
            out << key << ".title=" << box.Items()->Items(index)->Title() << '\n';
        for (const auto& [i, at] : box.ShownRowCentres())
            out << key << ".row" << i << ".at=" << InWindow(main_, at) << '\n';
    }

    // The settings tabs by caption.
    void WriteTabs(std::ostream& out) const
    {
        // The page control is found by name; without it no tab lines are written, not even
        // tab.active.
        auto* pages = dynamic_cast<TskSkinPageControl*>(main_.FindComponent("skSkinPageControl1"));
        for (int i = 0; pages && i < pages->PageCount(); ++i) {
            // The tab rectangle is in the page control's client coordinates, so its centre is
            // taken to the screen and then into the window.
            const TRect r = pages->GetTabRect(i);
            out << "tab." << pages->Pages(i)->Caption() << ".at="
                << InWindow(main_, pages->ClientToScreen(Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)))
                << '\n';
        }
        if (pages)
            out << "tab.active=" << pages->ActivePageIndex() << '\n';
    }

    // The frame: its caption buttons, a place on the caption to drag it by,
    // and whether the window is minimized.
    void WriteFrame(std::ostream& out) const
    {
        out << "window.iconic=" << (IsIconic(main_.Handle()) ? 1 : 0) << '\n';
        const TskSkinForm* frame = GetSkinForm(&main_);
        if (!frame)
            return;
        const auto centre = [](const TRect& r) {
            return std::to_string((r.Left + r.Right) / 2) + ',' + std::to_string((r.Top + r.Bottom) / 2);
        };
        // Frame object rectangles are written as they stand, without the conversion to window
        // coordinates that the other .at lines get.
        for (const auto& object : frame->Objects()) {
            if (!object->Visible)
                continue;
            if (auto* button = dynamic_cast<const TskSkinStdButtonObject*>(object.get())) {
                if (button->Command == TskStdCommand::cmClose)
                    out << "close.at=" << centre(button->ObjectRect) << '\n';
                else if (button->Command == TskStdCommand::cmMinimize)
                    out << "minimize.at=" << centre(button->ObjectRect) << '\n';
                else if (button->Command == TskStdCommand::cmMaximize)
                    out << "maximize.at=" << centre(button->ObjectRect) << '\n';
            } else if (dynamic_cast<const TskSkinCaptionObject*>(object.get())) {
                out << "caption.at=" << centre(object->ObjectRect) << '\n';
            }
        }
    }

    TMainForm& main_;
    std::string path_;
    std::string written_;
};

// Runs `note` after what the event did.
void Chain(TNotifyEvent& event, std::function<void()> note)
{
    // The old handler is copied into the new one and runs first, so the window's own handling
    // still happens; each call adds one more link to the chain.
    event = [before = event, note = std::move(note)](TObject* sender) {
        if (before)
            before(sender);
        note();
    };
}

} // namespace

void InstallMainWindowReport(TMainForm& main, const std::string& path)
{
    // The report is shared by every handler below and lives as long as any of them does.
    auto report = std::make_shared<TMainWindowReport>(main, path);
    const auto write = [report] { report->Write(); };
    // Once a list is shown its rows are placed: written after the drop.
    const auto writeLater = [report] { TMainThread::Post([report] { report->Write(); }); };
    for (TskSkinOfficeComboBox* box : {main.CategoryBox(), main.FormatBox()}) {
        Chain(box->OnChange, write);
        Chain(box->OnDropDown, writeLater);
        Chain(box->OnCloseUp, write);
    }
    for (TParameterBox which : kParameterBoxes)
        Chain(main.ParameterBox(which)->OnChange, write);
    // Posting lets the window finish showing before its places are read.
    Chain(main.OnShow, writeLater);
    // A playing preview keeps the main thread busy drawing, and the watching
    // timer comes only when nothing else waits: its clock is written as told.
    Chain(main.OnPreviewChange, write);
    // Progress, menus and the dialogs' modal runs change the state without
    // an event of their own: it is also watched.
    auto* watch = new TTimer(&main);
    // The timer is owned by the window and calls Write every 100 ms; an unchanged text costs no
    // file write.
    watch->SetInterval(100);
    watch->SetOnTimer([report](TObject*) { report->Write(); });
}

} // namespace tovrel
