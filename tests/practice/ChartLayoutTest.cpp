#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "practice/report/ChartPainter.h"
#include "practice/report/FluencyLegend.h"

namespace {

struct Drawn {
    app::ChartBox box;
    std::string what;
};

// Keeps where each thing went, as the widest back end (the PNG's 8-pixel
// letters) would draw it.
class RecordingPainter final : public app::ChartPainter {
public:
    std::vector<Drawn> drawn;
    std::vector<std::string> items;

    void paper(std::uint32_t) override {}
    void box(app::ChartBox b, std::uint32_t, std::uint32_t, app::ChartEdge) override { drawn.push_back({b, "box"}); }
    void text(int x, int y, std::string_view text, std::uint32_t, app::ChartAnchor anchor) override
    {
        const int width = 8 * static_cast<int>(text.size());
        drawn.push_back({{anchor == app::ChartAnchor::Middle ? x - width / 2 : x, y, width, 8}, std::string(text)});
    }
    void symbol(app::ChartSymbol, int x, int y, std::uint32_t) override { drawn.push_back({{x, y, 8, 8}, "symbol"}); }
    void beginItem(std::string_view name) override { items.emplace_back(name); }
    void endItem() override {}
};

bool overlap(const app::ChartBox& p, const app::ChartBox& q)
{
    return p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
}

}  // namespace

// Every state has its one row, with a name and a symbol of its own (the
// never-shown cell alone is told by its emptiness).
TEST(ChartLayout, EveryStateHasItsOwnRowInTheLegend)
{
    std::set<app::Fluency> states;
    std::set<std::string_view> names;
    std::set<app::ChartSymbol> symbols;
    for (const app::FluencyLook& look : app::fluencyLegend) {
        EXPECT_TRUE(states.insert(look.fluency).second) << look.name;
        EXPECT_TRUE(names.insert(look.name).second) << look.name;
        EXPECT_TRUE(look.symbol == app::ChartSymbol::None || symbols.insert(look.symbol).second) << look.name;
        EXPECT_EQ(&app::fluencyLook(look.fluency), &look);
    }
    for (app::Fluency f : {app::Fluency::NeverShown, app::Fluency::NotAnswered, app::Fluency::NeedsPractice,
                           app::Fluency::TooFewTries, app::Fluency::Slow, app::Fluency::Fluent})
        EXPECT_TRUE(states.count(f)) << static_cast<int>(f);
}

// What the layout draws stays on the chart, and the legend's names and the
// cells' sums and symbols never run into one another, in the widest font.
TEST(ChartLayout, EverythingDrawnFitsAndNothingOverlaps)
{
    app::PlayerTally player;
    player.name = "Ann";
    RecordingPainter painter;
    app::paintChart(player, painter);

    EXPECT_EQ(painter.items.size(), static_cast<std::size_t>(app::factCount));
    std::vector<const Drawn*> marks;  // text and symbols: each on its own ground
    for (const Drawn& d : painter.drawn) {
        EXPECT_GE(d.box.x, 0) << d.what;
        EXPECT_GE(d.box.y, 0) << d.what;
        EXPECT_LE(d.box.x + d.box.width, app::chart::width) << d.what;
        EXPECT_LE(d.box.y + d.box.height, app::chart::height) << d.what;
        if (d.what != "box")
            marks.push_back(&d);
    }
    for (std::size_t i = 0; i < marks.size(); ++i)
        for (std::size_t j = i + 1; j < marks.size(); ++j)
            EXPECT_FALSE(overlap(marks[i]->box, marks[j]->box)) << marks[i]->what << " and " << marks[j]->what;
    for (const app::FluencyLook& look : app::fluencyLegend)
        EXPECT_TRUE(std::any_of(painter.drawn.begin(), painter.drawn.end(),
                                [&](const Drawn& d) { return d.what == look.name; }))
            << look.name;
}
