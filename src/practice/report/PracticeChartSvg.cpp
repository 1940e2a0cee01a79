#include "practice/report/PracticeChart.h"

#include <cstdio>

#include "practice/report/PracticeTables.h"

namespace app {

namespace {

std::string colour(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
    return text;
}

// The symbol in an 8x8 box at x, y.
std::string symbol(ChartSymbol s, int x, int y, std::uint32_t ink)
{
    const std::string stroke = "fill=\"none\" stroke=\"" + colour(ink) + "\" stroke-width=\"1.6\"";
    auto at = [&](int dx, int dy) { return std::to_string(x + dx) + ',' + std::to_string(y + dy); };
    switch (s) {
    case ChartSymbol::Tick: return "<polyline points=\"" + at(0, 4) + ' ' + at(3, 7) + ' ' + at(8, 1) + "\" " + stroke + "/>";
    case ChartSymbol::Hourglass:
        return "<polygon points=\"" + at(0, 0) + ' ' + at(8, 0) + ' ' + at(0, 8) + ' ' + at(8, 8) + "\" " + stroke + "/>";
    case ChartSymbol::Cross:
        return "<path d=\"M" + at(0, 0) + "L" + at(8, 8) + "M" + at(8, 0) + "L" + at(0, 8) + "\" " + stroke + "/>";
    case ChartSymbol::Dot:
        return "<ellipse cx=\"" + std::to_string(x + 4) + "\" cy=\"" + std::to_string(y + 4) + "\" rx=\"2\" ry=\"2\" fill=\"" +
               colour(ink) + "\"/>";
    case ChartSymbol::Ring:
        return "<circle cx=\"" + std::to_string(x + 4) + "\" cy=\"" + std::to_string(y + 4) + "\" r=\"3.5\" " + stroke + "/>";
    case ChartSymbol::None: return "";
    }
    return "";
}

std::string textAt(int x, int y, std::string_view text, std::uint32_t ink, std::string_view anchor = "start")
{
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" fill=\"" + colour(ink) +
           "\" text-anchor=\"" + std::string(anchor) + "\">" + markupEscaped(text) + "</text>";
}

}  // namespace

std::string markupEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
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
    using namespace chart;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width) + ' ' +
                      std::to_string(height) + "\" width=\"" + std::to_string(width * 2) + "\" height=\"" +
                      std::to_string(height * 2) + "\" font-family=\"monospace\" font-size=\"10\" role=\"img\">";
    svg += "<title>" + markupEscaped(chartTitle(player)) + "</title>";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + colour(paper) + "\"/>";
    svg += textAt(width / 2, 14, chartTitle(player), text, "middle");
    svg += textAt(left - 16, top - 6, "+", text);
    for (int i = 0; i < factSide; ++i) {
        svg += textAt(left + i * cellWidth + cellWidth / 2, top - 6, std::to_string(i), text, "middle");
        svg += textAt(left - 16, top + i * cellHeight + 14, std::to_string(i), text);
    }
    for (int a = 0; a < factSide; ++a)
        for (int b = 0; b < factSide; ++b) {
            const Fluency fluency = fluencyOf(player.fact(a, b));
            const ChartStyle& style = chartStyle(fluency);
            const int x = left + b * cellWidth, y = top + a * cellHeight;
            svg += "<g><title>" + markupEscaped(factName({a, b}) + ": " + std::string(style.label)) + "</title>";
            svg += "<rect x=\"" + std::to_string(x + 1) + "\" y=\"" + std::to_string(y + 1) + "\" width=\"" +
                   std::to_string(cellWidth - 2) + "\" height=\"" + std::to_string(cellHeight - 2) + "\" fill=\"" +
                   colour(style.fill) + "\" stroke=\"" + colour(line) + "\"" +
                   (fluency == Fluency::NeverShown ? " stroke-dasharray=\"2 2\"" : "") + "/>";
            svg += textAt(x + 5, y + 14, std::to_string(a + b), style.ink);
            svg += symbol(style.symbol, x + cellWidth - 14, y + 6, style.ink);
            svg += "</g>";
        }
    for (std::size_t i = 0; i < chartLegend.size(); ++i) {
        const ChartStyle& style = chartStyle(chartLegend[i]);
        const int x = left + static_cast<int>(i % 2) * 200, y = legendTop + static_cast<int>(i / 2) * legendRow;
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"12\" height=\"12\" fill=\"" +
               colour(style.fill) + "\" stroke=\"" + colour(line) + "\"/>";
        svg += symbol(style.symbol, x + 2, y + 2, style.ink);
        svg += textAt(x + 18, y + 10, style.label, text);
    }
    return svg + "</svg>";
}

std::string practiceChartSvgFile(const PlayerTally& player)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + practiceChartSvg(player) + '\n';
}

}  // namespace app
