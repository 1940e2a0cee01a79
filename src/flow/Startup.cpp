#include "flow/DataFiles.h"
#include "flow/Program.h"
#include "flow/Tables.h"

namespace flow {

namespace {

template <std::size_t Words>
void readImage(machine::Machine& machine, machine::PixelImage<Words>& image)
{
    // Exactly the image's word count, whatever its own header says.
    for (std::int16_t& word : image)
        word = machine.readInteger();
}

}  // namespace

void runStartup(machine::Machine& machine, RunRecords& records)
{
    machine.enterGraphicsMode();
    machine.clearScreen();

    buildKeyMaps(records.tables);

    records.settings = GameSettings{};
    records.tuning = TuningValues{};

    machine.setColors(15, 0);  // the loading pictures and the title are shown on white

    machine.loadPicture(firstLoadingPicture);

    buildGameTables(records.tables);

    ImageSet& images = records.images;
    machine.openImageFile(imagesFile);
    readImage(machine, images.shipImageA);
    readImage(machine, images.shipImageB);
    readImage(machine, images.launcherImage);
    readImage(machine, images.explosionImage);
    readImage(machine, images.crashImage);

    // The blank glyph is taken from a freshly cleared screen, whatever the
    // first loading picture showed.
    machine.clearScreen();
    machine.captureImage(0, 0, 6, 6, 18, records.tables.blankGlyph);

    machine.loadPicture(secondLoadingPicture);

    readImage(machine, images.groundImage);

    records.scores = ScoreRecords{};

    machine.closeImageFile();
}

}  // namespace flow
