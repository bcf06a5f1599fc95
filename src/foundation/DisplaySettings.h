// The display switches of one main view (2-D view, 3-D view or print layout).
#pragma once

#include "platform/Archive.h"
#include "platform/ArchiveVersion.h"

// How performers are drawn; the values are also the display options' radio button ids.
enum PerformerStyle : int
{
    // These numbers are also written to archives, so changing one would alter the meaning of saved
    // settings.
    PERFORMER_STYLE_FULL = 40,      // "Full Performer"
    PERFORMER_STYLE_SIMPLE_3D = 41, // "Simple 3D"
    PERFORMER_STYLE_MARQUEE_2D = 42 // "2D Marquee"
};

// The kind of floor.
enum CanvasTexture : int
{
    // Saved as numbers too. They overlap with PerformerStyle (40 is both the full performer and
    // the field), so a bare number does not tell which of the two is meant.
    CANVAS_TEXTURE_FIELD = 40, // "Field / Floor"
    CANVAS_TEXTURE_PAPER = 41  // "Paper"
};

// Most setters only store their value; the three defined in the source file also rebuild what they
// affect. Loading from an archive writes the fields directly and therefore rebuilds nothing.
class DisplaySettings
{
public:
    DisplaySettings() = default;

    PerformerStyle GetPerformerStyle() const { return performerStyle; }
    void SetPerformerStyle(PerformerStyle style) { performerStyle = style; }
    CanvasTexture GetCanvasTexture() const { return canvasTexture; }
    // Also rebuilds the sky box, the field and the grid.
    void SetCanvasTexture(CanvasTexture texture);
    bool GetCanvasTexturesEnabled() const { return canvasTexturesEnabled; }
    // Also rebuilds the field, unless the print layout is shown.
    void SetCanvasTexturesEnabled(bool enabled);
    bool GetShowGrid() const { return showGrid; }
    // Also rebuilds the grid.
    void SetShowGrid(bool show);
    bool GetShowGroups() const { return showGroups; }
    void SetShowGroups(bool show) { showGroups = show; }
    bool GetShowLabels() const { return showLabels; }
    void SetShowLabels(bool show) { showLabels = show; }
    bool GetShowForms() const { return showForms; }
    void SetShowForms(bool show) { showForms = show; }
    bool GetShowPathsFrom() const { return showPathsFrom; }
    void SetShowPathsFrom(bool show) { showPathsFrom = show; }
    bool GetShowPathsTo() const { return showPathsTo; }
    void SetShowPathsTo(bool show) { showPathsTo = show; }
    bool GetShowAllPaths() const { return showAllPaths; }
    void SetShowAllPaths(bool show) { showAllPaths = show; }
    bool GetPathColours() const { return pathColours; }
    void SetPathColours(bool on) { pathColours = on; }
    bool GetShowScenery() const { return showScenery; }
    void SetShowScenery(bool show) { showScenery = show; }
    bool GetAutoFitPerformers() const { return autoFitPerformers; }
    void SetAutoFitPerformers(bool on) { autoFitPerformers = on; }

private:
    // The initial values matter for old archives as well: a switch the archive lacks keeps the
    // value the object had before loading, which in a new object is the one given here.
    PerformerStyle performerStyle = PERFORMER_STYLE_MARQUEE_2D;
    CanvasTexture canvasTexture = CANVAS_TEXTURE_FIELD;
    bool canvasTexturesEnabled = true;
    bool showGrid = true;
    bool showGroups = true;
    bool showLabels = true;
    bool showForms = true;
    bool showPathsFrom = true;
    bool showPathsTo = true;
    bool showAllPaths = false;
    bool pathColours = true;
    bool showScenery = true;
    bool autoFitPerformers = true;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        // The enums go through plain ints, matching the ints that load reads back.
        const int style = performerStyle;
        const int texture = canvasTexture;
        // The first eight items, up to showPathsTo, are the version 0 layout. The other five
        // follow in the order in which versions 1 to 5 added them, which is not the order of the
        // fields above. load must read in exactly this order.
        ar << style << texture << showGrid << showGroups << showLabels << showForms << showPathsFrom << showPathsTo
           << canvasTexturesEnabled << showScenery << showAllPaths << pathColours << autoFitPerformers;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        zeq::archive::RefuseNewerClassVersion(version, 5);
        int style = 0;
        int texture = 0;
        ar >> style;
        performerStyle = static_cast<PerformerStyle>(style);
        ar >> texture;
        canvasTexture = static_cast<CanvasTexture>(texture);
        ar >> showGrid >> showGroups >> showLabels >> showForms >> showPathsFrom >> showPathsTo;
        // Each later version added one switch at the end. An archive of version 2, for example,
        // supplies canvasTexturesEnabled and showScenery and leaves showAllPaths, pathColours and
        // autoFitPerformers untouched.
        if (version >= 1)
            ar >> canvasTexturesEnabled;
        if (version >= 2)
            ar >> showScenery;
        if (version >= 3)
            ar >> showAllPaths;
        if (version >= 4)
            ar >> pathColours;
        if (version >= 5)
            ar >> autoFitPerformers;
    }
    // Makes Boost call save or load in place of one shared serialize, since only reading has to
    // deal with older layouts.
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

// To add a switch, write it last in save, read it in load under a test for version 6, and raise
// both this number and the limit in load to 6.
BOOST_CLASS_VERSION(DisplaySettings, 5)
BOOST_CLASS_TRACKING(DisplaySettings, boost::serialization::track_never)
