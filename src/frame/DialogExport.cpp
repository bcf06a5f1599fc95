/*
 * Lists what the current show uses and writes the ticked items into one share archive.
 * PopulateCheckList fills items and the check list in the same order, so a row number is also an
 * index into items, and row 0 is the drill. Export asks for a target and calls ExportTo, which
 * looks each ticked item up again by its key and hands it to the matching step of
 * ShareArchiveExport. The drill and its show go in last, after the items and before the snapshot
 * puts the rewritten values back.
 */
#include "frame/DialogExport.h"

#include <memory>
#include <set>

#include <wx/checklst.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/StoredPaths.h"
#include "frame/DrillFrame.h"
#include "frame/ShareArchiveExport.h"
#include "models/DrumSet.h"
#include "models/DrumSetSingleton.h"
#include "models/Flag.h"
#include "models/FlagSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "platform/Log.h"
#include "timeline/DrillMediaCtrl.h"
#include "widgets/CloseOnEscape.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "view/Gui.h"

namespace dialogexport_detail
{
// The modal results of this dialog: kCancelCode from Cancel, kDoneCode once an export was
// attempted.
constexpr int kCancelCode = 16;
constexpr int kDoneCode = 4;

// The order is fixed by its users: index 0 goes with kUniformJames and index 1 with kUniformSally,
// both when the list is filled and when it is exported.
const char* const kModels[2] = {"James", "Sally"};

// Null when the Gui, its model control or the group is not there, so each caller has to check the
// result.
ModelGroup* GroupOf(const wxString& model)
{
    Gui* gui = Gui::GetInstance();
    ModelControl* control = gui ? gui->GetModelControl() : nullptr;
    return control ? control->GetModelGroup(model) : nullptr;
}
} // namespace dialogexport_detail

wxBEGIN_EVENT_TABLE(DialogExport, wxDialog)
    EVT_PAINT(DialogExport::OnPaint)
    EVT_ERASE_BACKGROUND(DialogExport::OnEraseBackground)
wxEND_EVENT_TABLE()

DialogExport::DialogExport(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style)
{
    SetBackgroundColour(wxColour(221, 223, 255));
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxBitmap titleBitmap;
    {
        // A missing picture then shows no message from the toolkit; the dialog merely goes without
        // its title image.
        wxLogNull quiet;
        titleBitmap.LoadFile("bitmaps/Interface/ExportTitle.gif", wxBITMAP_TYPE_GIF);
    }
    if (titleBitmap.IsOk())
        column->Add(new wxStaticBitmap(this, wxID_ANY, titleBitmap), 0, wxALIGN_CENTRE | wxALL, 4);
    column->Add(new myStaticText(this, wxID_ANY, _("Select Items to Export")), 0, wxALL, 4);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    checkList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(142, 200), 0, nullptr, wxBORDER_STATIC);
    row->Add(checkList, 1, wxEXPAND | wxALL, 4);
    auto* descriptionColumn = new wxBoxSizer(wxVERTICAL);
    descriptionColumn->Add(new myStaticText(this, wxID_ANY, _("Description:")), 0, wxALL, 2);
    // Stays empty until a row is selected; OnListSelect then puts in the text of that item.
    description = new myStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(142, 160));
    descriptionColumn->Add(description, 1, wxEXPAND | wxALL, 2);
    row->Add(descriptionColumn, 1, wxEXPAND | wxALL, 4);
    column->Add(row, 1, wxEXPAND);

    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    allButton = new myPropertiesButtonHalf(this, wxID_ANY, _("All"));
    noneButton = new myPropertiesButtonHalf(this, wxID_ANY, _("None"));
    choiceRow->Add(allButton, 0, wxALL, 4);
    choiceRow->Add(noneButton, 0, wxALL, 4);
    column->Add(choiceRow, 0);

    auto* endRow = new wxBoxSizer(wxHORIZONTAL);
    exportButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Export!"));
    exportButton->SetSelected(true);
    cancelButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Cancel"));
    endRow->Add(exportButton, 0, wxALL, 4);
    endRow->Add(cancelButton, 0, wxALL, 4);
    column->Add(endRow, 0, wxALIGN_RIGHT);

    checkList->Bind(wxEVT_LISTBOX, &DialogExport::OnListSelect, this);
    allButton->Bind(wxEVT_BUTTON, &DialogExport::OnSelectAll, this);
    noneButton->Bind(wxEVT_BUTTON, &DialogExport::OnSelectNone, this);
    exportButton->Bind(wxEVT_BUTTON, &DialogExport::OnExport, this);
    cancelButton->Bind(wxEVT_BUTTON, &DialogExport::OnCancel, this);

    SetSizer(column);
    SetSize(580, 338);
    // The dialog may grow in height up to 409 but never gets wider than 580.
    SetMaxSize(wxSize(580, 409));
    Layout();

    // The background: the strip repeated across the client width.
    const wxSize client = GetClientSize();
    wxBitmap strip;
    {
        wxLogNull quiet;
        strip.LoadFile("bitmaps/Interface/ExportBG.gif", wxBITMAP_TYPE_GIF);
    }
    // Only a positive client size gives a valid bitmap to draw into; otherwise background stays
    // invalid and OnPaint draws nothing.
    if (strip.IsOk() && client.x > 0 && client.y > 0)
    {
        background = wxBitmap(client.x, client.y);
        wxMemoryDC dc(background);
        // Filled first, because the strip is drawn along the top only and whatever lies below its
        // height keeps this colour.
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        // The step is the strip's width, and at least 1 so that the loop always ends. With a
        // client width of 570 and a strip of 100 the strip is drawn at 0, 100 and so on to 500,
        // the last one cut at the edge.
        for (int x = 0; x <= client.x; x += std::max(1, strip.GetWidth()))
            dc.DrawBitmap(strip, x, 0);
    }
    PopulateCheckList();
    CentreOnParent();
    Bind(wxEVT_SHOW, &DialogExport::prv_OnPlaced, this);
    // Escape closes the dialog as its Cancel does (it has no toolkit button for the key).
    CloseOnEscape(*this);
    Bind(wxEVT_SIZE, &DialogExport::prv_OnPlaced, this);
}

void DialogExport::prv_OnPlaced(wxEvent& event)
{
    // Under a window manager the dialog gets its size only once it is on screen (it has no title
    // bar), so the place chosen in the constructor is that of a tiny window: it is centred on the
    // main window again whenever it is shown or sized.
    if (IsShown())
        CentreOnParent();
    // Passes the event on, so that the toolkit still lays out the controls after a change of size.
    event.Skip();
}

DialogExport::~DialogExport()
{
    // These Unbind calls mirror the Bind calls on the child controls in the constructor; a handler
    // added there for a control belongs here too.
    checkList->Unbind(wxEVT_LISTBOX, &DialogExport::OnListSelect, this);
    allButton->Unbind(wxEVT_BUTTON, &DialogExport::OnSelectAll, this);
    noneButton->Unbind(wxEVT_BUTTON, &DialogExport::OnSelectNone, this);
    exportButton->Unbind(wxEVT_BUTTON, &DialogExport::OnExport, this);
    cancelButton->Unbind(wxEVT_BUTTON, &DialogExport::OnCancel, this);
}

// Rebuilds items from the show, the field, the performers, the music and the models, then the rows
// from items. The drill must stay the first entry, because ExportTo takes the tick of row 0 as the
// drill's.
void DialogExport::PopulateCheckList()
{
    using namespace dialogexport_detail;
    items.clear();
    ProductionInfo& show = *GetDLS()->GetProductionInfo();
    const ProductionSegment* segment = show.GetSegment(-1);
    const wxString title = segment ? segment->GetTitle() : wxString();
    // The label counts from 1 while the stored segment counts from 0: segment 0 without a title
    // reads "Production 1: No Title".
    items.push_back(ExportItem{kDrill, title,
                               wxString::Format("Production %i: ", show.GetCurrentSegment() + 1) +
                                   (title.empty() ? wxString("No Title") : title),
                               "This is the current drill file.\nSelect this if you want to share your drill.",
                               show.GetCurrentSegment()});

    // The image's path doubles as the key; a field without an image, or whose image file is gone,
    // gets no row.
    const wxString image = GetDLS()->GetFieldGeometry().GetTexturePath();
    if (!image.empty() && wxFileName::FileExists(image))
        items.push_back(ExportItem{kCanvas, image, "Canvas: " + wxFileName(image).GetFullName(),
                                   "This is the current Canvas. \nSharing this will allow others to use the custom\n"
                                   "canvas you have created.\nThis will include the background image (if any),\n"
                                   "custom colors and custom grid dimentions.",
                                   0});

    // The group is a new object owned here and freed on return. The key is the performer's name,
    // by which ExportTo finds the prop again, while the label shows the tag.
    std::unique_ptr<PerformerGroup> props(GetPLS()->CreatePropsGroup());
    for (int i = 0; props && i < props->GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = props->GetPerformerAt(i))
            items.push_back(ExportItem{kProp, wxString::FromUTF8(performer->GetName()),
                                       "Prop: " + wxString::FromUTF8(performer->GetTag()),
                                       "Exporting a prop will include all custom dimensions,\ncolors and images.", 0});

    for (const wxString& name : GetPLS()->GetUsedFlagNames())
    {
        const Flag* flag = FlagSingleton::GetInstance()->GetFlag(name);
        // A flag that is unknown or not loaded is passed over without a message, unlike an unknown
        // drum set, which is logged.
        if (flag && flag->IsLoaded())
            items.push_back(ExportItem{kFlag, name, "Flag: " + flag->GetName(),
                                       "This is a Flag used by the Colorguard.\nCustom flags help bring your show to "
                                       "life.\nExport this flag if you want others to see\nthis in your show or if you "
                                       "simply want to\nlet others use your design.\n",
                                       0});
    }
    for (const wxString& name : GetPLS()->GetUsedDrumSetNames())
    {
        const DrumSet* drumSet = DrumSetSingleton::GetInstance()->GetDrumSet(name);
        if (!drumSet)
            ZLOG_WARNING("DialogExport::PopulateCheckList", "DialogExport::PopulateCheckList: drumSetProfile(%s) doesn't exist",
                         name);
        else if (drumSet->IsLoaded())
            items.push_back(ExportItem{kDrumSet, name, "Drum Set: " + name,
                                       "This is a Drum Set Color used by the Drumline.\nCustom Drums help bring your "
                                       "show to life\nusing custom designs and logos.\nExport this Drum Set if you "
                                       "want others to see\nthis in your show or if you simply want to\nlet others "
                                       "use your design.\n",
                                       0});
    }
    const wxString music = DrillMediaCtrl::Instance()->GetPath();
    if (!music.empty() && wxFileName::FileExists(music))
        items.push_back(ExportItem{kMusic, music, "Music: " + wxFileName(music).GetFullName(),
                                   "Selecting this will share the music file.\nYou will need this if you want others "
                                   "to listen to \nthe music while they watch your drill.",
                                   0});
    for (int m = 0; m < 2; ++m)
    {
        ModelGroup* group = GroupOf(kModels[m]);
        if (!group)
            continue;
        // The key is the uniform's name alone; the model it belongs to is carried by the item's
        // type.
        for (const Uniform* uniform : group->GetLoadedUniforms())
            if (uniform)
                items.push_back(ExportItem{m == 0 ? kUniformJames : kUniformSally, uniform->GetName(),
                                           wxString(kModels[m]) + " Uniform: " + uniform->GetName(),
                                           "Including Uniforms will allow users to see the drill\nwith any custom "
                                           "colors or Uniforms you have created.\nYou can also include Uniforms "
                                           "without the drill if you\nwant to share your Uniform creations.",
                                           0});
    }
    // Appended in the order of items to keep row and index equal. New rows start unticked, so a
    // refill drops earlier ticks.
    checkList->Clear();
    for (const ExportItem& item : items)
        checkList->Append(item.label);
}

// Writes the archive at target from the ticked rows and returns what WriteArchive reports. The
// work is done in the function passed to it, which adds the entries, fills leftOut with what had
// to stay out and returns whether the steps went well.
bool DialogExport::ExportTo(const wxString& target)
{
    using namespace dialogexport_detail;
    // Null when the parent is not a DrillFrame; the drill is then listed in leftOut instead of
    // being written.
    auto* frame = dynamic_cast<DrillFrame*>(GetParent());
    // Settled before any step runs, since the canvas and music steps are told whether the drill
    // goes along.
    drillIncluded = checkList->GetCount() > 0 && checkList->IsChecked(0);
    ProductionInfo& show = *GetDLS()->GetProductionInfo();
    // Taken before the path is rewritten below, and used again as the name for the show step.
    const wxString showName = zeq::misc::FileNameFromStoredPath(show.GetPath());
    // Captures the locals by reference, so it may run only while ExportTo is still active.
    return ShareArchiveExport::WriteArchive(target, this, [&](wxZipOutputStream& zip, std::vector<wxString>& leftOut) {
        // Every rewrite below is put back when the snapshot goes.
        ShareExportSnapshot snapshot;
        // Points the show at its place inside the archive: a showName of "Spring" gives
        // "Drills/Spring". Without the drill the path is left alone.
        if (drillIncluded)
            show.SetProductionPath("Drills/" + showName);
        // One set of entry names is shared by the item steps, the drill and the show step, so each
        // of them can tell which names the archive already holds.
        std::set<wxString> written;
        ShareArchiveExport steps(zip, written, "DialogExport::Export: ");
        // Bounded by both counts, so a row without an item behind it is never looked up.
        for (unsigned i = 0; i < checkList->GetCount() && i < items.size(); ++i)
        {
            if (!checkList->IsChecked(i))
                continue;
            const ExportItem& item = items[i];
            switch (item.type)
            {
            case kCanvas:
                steps.CanvasStep(item.key, drillIncluded);
                break;
            case kProp:
                // Items hold keys, not pointers, so the object is looked up afresh; one that has
                // gone since the list was filled is simply skipped.
                if (std::shared_ptr<Performer> performer = GetPLS()->GetPerformerByName(item.key.utf8_string()))
                    steps.PropStep(*performer);
                break;
            case kFlag:
                if (const Flag* flag = FlagSingleton::GetInstance()->GetFlag(item.key); flag && flag->IsLoaded())
                    steps.FlagStep(*flag);
                break;
            case kDrumSet:
            {
                const DrumSet* drumSet = DrumSetSingleton::GetInstance()->GetDrumSet(item.key);
                if (!drumSet)
                    ZLOG_WARNING("DialogExport::Export", "ToolDEPanel::Export: drumSetProfile(%s) doesn't exist", item.key);
                else if (drumSet->IsLoaded())
                    steps.DrumSetStep(*drumSet);
                break;
            }
            case kMusic:
                steps.MusicStep(item.key, drillIncluded);
                break;
            case kUniformJames:
            case kUniformSally:
            {
                const wxString model = kModels[item.type == kUniformJames ? 0 : 1];
                // The name is turned into an id and the id into the uniform; a missing group or
                // uniform adds nothing.
                if (ModelGroup* group = GroupOf(model))
                    if (const Uniform* uniform = group->GetUniformById(group->GetUniformIdByName(item.key)))
                        steps.UniformStep(*uniform, model);
                break;
            }
            // The drill's own row lands here, because it is written after the loop.
            default:
                break;
            }
        }
        // This assignment replaces the whole list, so it has to come before the additions for the
        // drill and the show.
        leftOut = steps.GetLeftOut();
        if (drillIncluded)
        {
            if (!frame || !frame->AddDrillToArchive(zip, written))
                leftOut.push_back(_("The drill could not be written"));
            // The archived show holds the current production only, written from a copy.
            ProductionInfo one;
            one.SetProductionPath(show.GetPath());
            one = show;
            // Set explicitly because the loop below keeps the segment with this index and deletes
            // the others.
            one.SetCurrentSegment(show.GetCurrentSegment());
            // Runs from the last segment to the first, so a deletion moves only segments already
            // visited. With three segments and 1 as the current one, 2 is deleted, 1 is kept and 0
            // is deleted.
            for (int s = one.GetNumberOfSegments() - 1; s >= 0; --s)
                if (s != one.GetCurrentSegment())
                    one.DeleteSegment(s);
            ShareArchiveExport showStep(zip, written, "DialogExport::Export: ");
            showStep.ShowStep(one, showName);
            // Appended by hand, since leftOut was copied from the first step object before this
            // one existed.
            leftOut.insert(leftOut.end(), showStep.GetLeftOut().begin(), showStep.GetLeftOut().end());
        }
        return steps.IsOk();
    });
}

void DialogExport::OnListSelect(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    // A negative index, which stands for no selection, is ruled out before the cast would turn it
    // into a huge unsigned number.
    if (index >= 0 && static_cast<std::size_t>(index) < items.size())
        description->SetLabel(items[static_cast<std::size_t>(index)].description);
}

void DialogExport::OnSelectAll(wxCommandEvent&)
{
    // Covers every row, the drill's included.
    for (unsigned i = 0; i < checkList->GetCount(); ++i)
        checkList->Check(i, true);
}

void DialogExport::OnSelectNone(wxCommandEvent&)
{
    for (unsigned i = 0; i < checkList->GetCount(); ++i)
        checkList->Check(i, false);
}

void DialogExport::OnExport(wxCommandEvent&)
{
    const wxString target = ShareArchiveExport::ChooseArchive(this);
    // An empty name means no archive was chosen; the dialog stays open with its ticks as they
    // were.
    if (target.empty())
        return;
    ExportTo(target);
    EndModal(dialogexport_detail::kDoneCode);
}

void DialogExport::OnCancel(wxCommandEvent&)
{
    EndModal(dialogexport_detail::kCancelCode);
}

void DialogExport::OnPaint(wxPaintEvent&)
{
    // Created even without a background, as a paint handler has to do for the area to count as
    // repainted.
    wxPaintDC dc(this);
    if (background.IsOk())
        dc.DrawBitmap(background, 0, 0);
}

// Left empty on purpose: handling the event without passing it on keeps the toolkit from clearing
// the area before OnPaint draws, which would flicker.
void DialogExport::OnEraseBackground(wxEraseEvent&)
{
}
