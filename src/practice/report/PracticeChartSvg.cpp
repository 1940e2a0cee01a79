/*
 * Writes the chart as SVG text, each painter call appending its element to one string. SVG draws
 * in document order, so the order of paintChart's calls decides what lies on top. The constructor
 * opens the svg element and finished() closes it, so that call has to come last. Names and texts
 * pass through markupEscaped on their way in, as a player's name may hold characters that mean
 * something in markup.
 */
#include "practice/report/PracticeChart.h"

#include <cstdio>

namespace app {

namespace {

std::string colour(std::uint32_t rgb)
{
    // Room for the hash, six digits and the closing zero: 0x0072B2 becomes #0072B2.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
    return text;
}

// The chart as SVG: its text in the reader's monospace font, 10 pixels high,
// on the baseline 8 pixels below the line's top.
class SvgPainter final : public ChartPainter {
public:
    explicit SvgPainter(std::string_view title)
    {
        using namespace chart;
        // The viewBox keeps the chart's own pixels as units, so the other calls write their
        // coordinates unscaled; width and height show it at twice that size.
        svg_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width) + ' ' +
               std::to_string(height) + "\" width=\"" + std::to_string(width * 2) + "\" height=\"" +
               std::to_string(height * 2) + "\" font-family=\"monospace\" font-size=\"10\" role=\"img\">";
        svg_ += "<title>" + markupEscaped(title) + "</title>";
    }

    void paper(std::uint32_t rgb) override { svg_ += "<rect width=\"100%\" height=\"100%\" fill=\"" + colour(rgb) + "\"/>"; }
    void box(ChartBox b, std::uint32_t fill, std::uint32_t edge, ChartEdge kind) override
    {
        svg_ += "<rect x=\"" + std::to_string(b.x) + "\" y=\"" + std::to_string(b.y) + "\" width=\"" +
                std::to_string(b.width) + "\" height=\"" + std::to_string(b.height) + "\" fill=\"" + colour(fill) +
                "\" stroke=\"" + colour(edge) + "\"" + (kind == ChartEdge::Dashed ? " stroke-dasharray=\"2 2\"" : "") +
                "/>";
    }
    void text(int x, int y, std::string_view text, std::uint32_t ink, ChartAnchor anchor) override
    {
        // Centring is left to the viewer, since the width of a letter in its font isn't known
        // here.
        svg_ += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + 8) + "\" fill=\"" + colour(ink) +
                "\" text-anchor=\"" + (anchor == ChartAnchor::Middle ? "middle" : "start") + "\">" +
                markupEscaped(text) + "</text>";
    }
    void symbol(ChartSymbol s, int x, int y, std::uint32_t ink) override
    {
        const std::string stroke = "fill=\"none\" stroke=\"" + colour(ink) + "\" stroke-width=\"1.6\"";
        // A point of the symbol, counted from the top left corner of its 8x8 box.
        auto at = [&](int dx, int dy) { return std::to_string(x + dx) + ',' + std::to_string(y + dy); };
        switch (s) {
        case ChartSymbol::Tick:
            svg_ += "<polyline points=\"" + at(0, 4) + ' ' + at(3, 7) + ' ' + at(8, 1) + "\" " + stroke + "/>";
            return;
        case ChartSymbol::Hourglass:
            // The corners go top left, top right, bottom left, bottom right, so two sides cross in
            // the middle and make the two triangles.
            svg_ += "<polygon points=\"" + at(0, 0) + ' ' + at(8, 0) + ' ' + at(0, 8) + ' ' + at(8, 8) + "\" " + stroke + "/>";
            return;
        case ChartSymbol::Cross:
            svg_ += "<path d=\"M" + at(0, 0) + "L" + at(8, 8) + "M" + at(8, 0) + "L" + at(0, 8) + "\" " + stroke + "/>";
            return;
        case ChartSymbol::Dot:
            svg_ += "<ellipse cx=\"" + std::to_string(x + 4) + "\" cy=\"" + std::to_string(y + 4) +
                    "\" rx=\"2\" ry=\"2\" fill=\"" + colour(ink) + "\"/>";
            return;
        case ChartSymbol::Ring:
            svg_ += "<circle cx=\"" + std::to_string(x + 4) + "\" cy=\"" + std::to_string(y + 4) + "\" r=\"3.5\" " +
                    stroke + "/>";
            return;
        case ChartSymbol::None: return;
        }
    }
    // A cell is a group with a title, which the browser shows as its tooltip.
    void beginItem(std::string_view name) override { svg_ += "<g><title>" + markupEscaped(name) + "</title>"; }
    // Closes the group that beginItem opened; without its partner the picture would not be
    // well-formed.
    void endItem() override { svg_ += "</g>"; }

    // Callable only on a painter given up with std::move, as it takes the string out and leaves
    // nothing fit to draw on.
    std::string finished() && { return std::move(svg_) + "</svg>"; }

private:
    std::string svg_;
};

}  // namespace

std::string markupEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // One pass over the input, so the ampersands it writes are not escaped again. Text escaped
        // before would be escaped twice, so call it once, at the point of output. UTF-8 letters
        // pass unchanged, as none of their bytes equals one of these five.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string practiceChartSvg(const PlayerTally& player)
{
    // The title is given twice: here as the picture's name, and by paintChart as drawn text.
    SvgPainter painter(chartTitle(player));
    paintChart(player, painter);
    return std::move(painter).finished();
}

std::string practiceChartSvgFile(const PlayerTally& player)
{
    // The declaration must be the very first thing in an XML file, and can't stand in the middle
    // of a page, which is why practiceChartSvg goes without it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + practiceChartSvg(player) + '\n';
}

}  // namespace app
