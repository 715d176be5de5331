#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/DeviceContext.h"
#include "platform/Font.h"
#include "platform/Pen.h"
#include "platform/View.h"

class AudioPlayerNonThreaded;
class CEditorDoc;
class CMyButtonZoomIn;
class CMyButtonZoomOut;
class CMyButtonZoomAll;

// The waveform view of a document: amplitude scales left and right, a time
// ruler below, and between them the wave area with the audio, the quarter
// grid, the markers and the highlighted section. Everything is drawn into
// off-screen buffers and copied to the screen.
//
// The audio is drawn by how many bytes are in view: single samples as
// squares, a line through the samples, an envelope of every 16th (8-bit) or
// 32nd (16-bit) byte per column, and for long views an envelope read from
// the peak file, so a repaint costs about the same for any file length.
//
// The mouse selects by dragging or double clicking, and zooms through three
// invisible areas in the wave area's lower right corner; a changed
// selection inverts only the columns that changed. The horizontal bar is a
// position control over the whole data, in percent. While the player plays,
// a 40 ms timer feeds it and draws the playback cursor where the clock says
// the sound is.
class CEditorView : public platform::CView {
public:
    CEditorView();
    ~CEditorView() override;

    CEditorDoc* GetDocument() const;

    // (Re)makes the pens and brushes of the settings' three waveform colours.
    void UpdateDisplayColors(int initial);

    // Paints the whole view for its document into `dc`.
    void OnDraw(platform::CDC* dc);
    // The same for `doc` into a client area of `width` x `height`; OnDraw
    // passes its own window's.
    void DrawView(platform::CDC* dc, CEditorDoc* doc, int width, int height);

    int DrawMonoWaveform(CEditorDoc* doc);
    int DrawStereoWaveform(CEditorDoc* doc);
    int DrawMarkers(CEditorDoc* doc);
    void DrawTimeRuler(CEditorDoc* doc);

    // Conversions between the byte, peak and pixel positions of the document.
    void ByteViewToPeakView(CEditorDoc* doc) const;
    void ByteSelectionToPeakSelection(CEditorDoc* doc) const;
    void SelectionToPixels(CEditorDoc* doc) const;
    void PixelsToByteSelection(CEditorDoc* doc) const;
    void PixelsToPeakSelection(CEditorDoc* doc) const;
    // The three zoom buttons at the foot of the right scale; nothing before
    // the first paint has made them.
    void PlaceZoomButtons(int cx, int cy);

    void ZoomIn();
    void ZoomOut();
    void FullView();

    // The lower toolbar's start, end and length fields from the selection.
    void UpdateTimeFields();
    // Repaints only what the selection's pixels changed, then the time
    // fields and the position slider when the view has the focus.
    void RedrawSelection();
    // The horizontal bar: a percentage of the data, the page the view's share.
    void UpdateScrollBar();

    // The playback cursor: the player starts the timer and the tracking of
    // the range it plays, and stops the tracking; the timer then ends itself.
    void StartPlaybackTimer();
    void StartTracking(uint32_t start, uint32_t end);
    void StopTracking();
    // Mode 2 draws the cursor at `fraction` of the wave area, mode 3 takes it away.
    void DrawPlayCursor(uint32_t position, float fraction, int mode);
    // The player the timer polls: the application's, unless a test gives another.
    void UsePlayer(AudioPlayerNonThreaded* player) { playerOverride = player; }

    // The wave area as last drawn, selection included.
    const platform::CBitmap& WaveBuffer() const { return waveBitmap; }
    int16_t ScrollPosition() const { return scrollPosition; }
    int32_t PlayCursorColumn() const { return playCursorColumn; }
    int32_t HasFocus() const { return focus; }

    int WaveWidth() const { return waveWidth; }
    int WaveHeight() const { return waveHeight; }

    // How the audio is drawn for the document's view length.
    enum class Mode { Points, Line, SampleEnvelope, PeakEnvelope };
    static Mode DrawingMode(const CEditorDoc* doc);

    // Timer 1: the playback cursor's clock, every 40 ms while playing.
    static constexpr uintptr_t kPlaybackTimer = 1;
    // The view's stand-in for the class library's scroll size: shows the bar.
    void OnInitialUpdate() override;
    // Makes this view and its document the ones the commands act on, as the
    // focus coming to the view does.
    void BecomeCurrent();

protected:
    void OnPaint() override;
    int OnEraseBkgnd(platform::CDC* dc) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnLButtonDown(unsigned flags, platform::Point point) override;
    void OnMouseMove(unsigned flags, platform::Point point) override;
    void OnLButtonUp(unsigned flags, platform::Point point) override;
    void OnLButtonDblClk(unsigned flags, platform::Point point) override;
    void OnRButtonDown(unsigned flags, platform::Point point) override;
    void OnKillFocus(platform::CWnd* newWindow) override;
    void OnSetFocus(platform::CWnd* oldWindow) override;
    bool OnMouseWheel(unsigned flags, short delta, platform::Point point) override;
    void OnHScroll(unsigned code, unsigned position, platform::CWnd* bar) override;
    void OnVScroll(unsigned code, unsigned position, platform::CWnd* bar) override;
    void OnTimer(uintptr_t id) override;

private:
    // Mouse and selection (EditorViewMouse.cpp, EditorViewSelection.cpp).
    bool RunClickArea(platform::Point point);
    void SetClickAreas(int width, int height);
    int PixelOf(platform::Point point) const;
    void ConvertPixelSelection(CEditorDoc* doc);
    void EndDrag(CEditorDoc* doc);
    void InvertColumns(int x, int count);
    void EraseSelectionMark(const CEditorDoc* doc);
    void ShowWaveBuffer();
    // Scrolling (EditorViewScroll.cpp).
    void ScrollLeft(CEditorDoc* doc, uint32_t step);
    void ScrollRight(CEditorDoc* doc, uint32_t step);
    void ScrollTo(CEditorDoc* doc, unsigned percent);
    // Playback tracking (EditorViewPlayback.cpp).
    AudioPlayerNonThreaded* Player() const;
    void TrackPlayback(CEditorDoc* doc, AudioPlayerNonThreaded* player);

    void DeleteColorObjects();
    bool MakeBuffers(platform::CDC* dc);
    void DrawScales(platform::CDC* dc, const CEditorDoc* doc);
    void DrawScaleLabels(const CEditorDoc* doc, bool lower);
    void DrawRuler(platform::CDC* dc, CEditorDoc* doc);
    void DrawWaveArea(platform::CDC* dc, CEditorDoc* doc);
    void CreateZoomButtons();
    void DrawAudio(CEditorDoc* doc, int channelCount, const int* centres, int scale);
    void DrawSamples(const CEditorDoc* doc, int channelCount, const int* centres, int scale, bool squares8);
    void DrawSampleLine(const CEditorDoc* doc, int channelCount, const int* centres, int scale);
    void DrawSampleEnvelope(const CEditorDoc* doc, int channelCount, const int* centres, int scale);
    void DrawPeakEnvelope(const CEditorDoc* doc, int channelCount, const int* centres, int scale);
    void DrawEnvelopeColumns(int channelCount, int lastColumn);
    void ResetColumns(int channelCount, const int* centres);
    void WidenColumn(int channel, int x, int top, int bottom);
    void DrawAfterAudio(CEditorDoc* doc);
    void DrawMarker(uint32_t marker, const CEditorDoc* doc, bool begin);
    void DrawSelection(CEditorDoc* doc);
    int SampleY(const CEditorDoc* doc, uint32_t position, int channel, int centre, int scale) const;

    int16_t scrollPosition = 0;
    uint32_t playRangeStart = 0;
    uint32_t playRangeEnd = 0;
    int32_t playCursorColumn = -1;
    int32_t stopFlag = 0;
    int32_t trackingFlag = 0;
    uint32_t playStartTick = 0;
    AudioPlayerNonThreaded* playerOverride = nullptr;

    platform::CDC waveDC;
    platform::CBitmap waveBitmap;
    platform::CDC scaleDC;
    platform::CBitmap scaleBitmap;
    platform::CDC rulerDC;
    platform::CBitmap rulerBitmap;
    platform::CDC bitmapDC;
    bool buffersMade = false;

    int32_t clickAreas[6] = {};
    platform::CBitmap leftLabel;
    platform::CBitmap rightLabel;
    platform::CBitmap busyPicture;

    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t waveWidth = 0;
    int32_t waveHeight = 0;
    int32_t monoCentre = 0;
    int32_t upperQuarter = 0;
    int32_t lowerQuarter = 0;

    platform::CPen framePen;
    platform::CPen separatorPen;
    platform::CPen gridPen;
    platform::CBrush stripBrush;
    platform::CBrush waveBrush;
    platform::CFont labelFont;
    platform::CPen samplePen;
    platform::CBrush envelopeBrush;
    platform::CPen envelopePen;
    platform::CBrush squareBrush;
    platform::CPen markerLinePen;
    platform::CPen markerFlagPen;
    platform::CBrush markerBrush;

    int32_t focus = 0;
    std::unique_ptr<CMyButtonZoomIn> zoomInButton;
    std::unique_ptr<CMyButtonZoomOut> zoomOutButton;
    std::unique_ptr<CMyButtonZoomAll> zoomAllButton;

    // Per channel and wave-area column: the envelope's top and bottom. Sized
    // by the wave area's width when the buffers are made, never per paint.
    std::vector<int> columnTop[2];
    std::vector<int> columnBottom[2];
    std::vector<platform::Point> points;
};
