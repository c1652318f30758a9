// The adapter and capability records in the log, and the names and sizes of pixel formats.
#include <cstring>

#include "GraphicsTestFixture.h"

namespace {

class GraphicsDiagnosticsTest : public GraphicsTestFixture {
protected:
    // The log lines from the first line that starts with `first` up to the one before `end`.
    std::vector<std::string> section(const std::string& first, const std::string& end) const {
        std::vector<std::string> lines = log(), out;
        bool inside = false;
        for (const std::string& line : lines) {
            if (line.rfind(first, 0) == 0) inside = true;
            if (line == end) break;
            if (inside) out.push_back(line);
        }
        return out;
    }
};

} // namespace

TEST(GraphicsFormats, NamesAndBitsFollowTheDesignedTables) {
    EXPECT_EQ(testUtf8(QovGraphics::getFormatName(22)), "D3DFMT_X8R8G8B8");
    EXPECT_EQ(testUtf8(QovGraphics::getFormatName(32)), "unknown(32)");
    EXPECT_EQ(testUtf8(QovGraphics::getFormatName(0)), "D3DFMT_UNKNOWN");
    EXPECT_EQ(testUtf8(QovGraphics::getFormatName(plat::D3DFMT_DXT5)), "D3DFMT_DXT5");
    EXPECT_EQ(testUtf8(QovGraphics::getFormatName(plat::D3DFMT_INDEX32)), "D3DFMT_INDEX32");
    EXPECT_EQ(testUtf8(QovGraphics::getFormatName(0xFFFFFFFFu)), "unknown(-1)");
    for (plat::D3DFORMAT f : {plat::D3DFMT_A8R8G8B8, plat::D3DFMT_X8R8G8B8, plat::D3DFMT_A2B10G10R10})
        EXPECT_EQ(QovGraphics::D3DFORMAT2bits(f), 32);
    for (plat::D3DFORMAT f : {plat::D3DFMT_R5G6B5, plat::D3DFMT_X1R5G5B5, plat::D3DFMT_A1R5G5B5, plat::D3DFMT_A4R4G4B4,
                              plat::D3DFMT_A8R3G3B2, plat::D3DFMT_X4R4G4B4})
        EXPECT_EQ(QovGraphics::D3DFORMAT2bits(f), 16);
}

TEST_F(GraphicsDiagnosticsTest, AnUnhandledFormatIsLoggedAndHasNoBits) {
    start();
    EXPECT_EQ(QovGraphics::D3DFORMAT2bits(plat::D3DFMT_R3G3B2), 0);
    EXPECT_EQ(QovGraphics::D3DFORMAT2bits(plat::D3DFMT_A8), 0);
    stop();
    EXPECT_TRUE(logged("QovGraphics::D3DFORMAT2bits(): Unhandled pixel format: D3DFMT_R3G3B2"));
    EXPECT_TRUE(logged("QovGraphics::D3DFORMAT2bits(): Unhandled pixel format: D3DFMT_A8"));
}

TEST_F(GraphicsDiagnosticsTest, TheAdapterIdentifierTakesElevenLines) {
    plat::AdapterIdentifier& id = recorder().identifier;
    std::strcpy(id.Driver, "llvmpipe");
    std::strcpy(id.Description, "Mesa \xC3\xA9");
    id.DriverVersionHighPart = 0x0006000E;
    id.DriverVersionLowPart = 0x000A0B0C;
    id.VendorId = 0x10DE;
    id.DeviceId = 0xABCD;
    id.SubSysId = 1;
    id.Revision = 0xA1;
    id.DeviceIdentifier = plat::Guid{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 0xFF}};
    id.WHQLLevel = 1;
    start();
    stop();
    const std::string p = "QovGraphics::dumpAdapterInfo(): ";
    EXPECT_EQ(section(p + "Adapter information:", "\tDeviceType: D3DDEVTYPE_HAL"),
              (std::vector<std::string>{
                  p + "Adapter information:",
                  p + "Driver: llvmpipe",
                  p + "Description: Mesa \xC3\xA9",
                  p + "DriverVersion (hex): Product(0x0006), Version(0x000e), SubVersion(0x000a), Build(0x0b0c)",
                  p + "DriverVersion (decimal): Product(6), Version(14), SubVersion(10), Build(2828)",
                  p + "VendorId: 0x10de",
                  p + "DeviceId: 0xabcd",
                  p + "SubSysId: 0x1",
                  p + "Revision: 0xa1",
                  p + "DeviceIdentifier: 12345678-9abc-def0-01020304050607ff",
                  p + "WHQLLevel: 0x1",
              }));
}

TEST_F(GraphicsDiagnosticsTest, TheCapabilityDumpListsFiftyThreeFieldsAndWhatIsUnsupported) {
    plat::DeviceCaps& c = recorder().caps;
    c = plat::DeviceCaps{};
    c.DeviceType = plat::D3DDEVTYPE_REF;
    c.Caps = plat::D3DCAPS_READ_SCANLINE;
    c.Caps2 = plat::D3DCAPS2_FULLSCREENGAMMA;
    c.PresentationIntervals = plat::D3DPRESENT_INTERVAL_IMMEDIATE | plat::D3DPRESENT_INTERVAL_TWO;
    c.CursorCaps = plat::D3DCURSORCAPS_COLOR | plat::D3DCURSORCAPS_LOWRES;
    c.ZCmpCaps = 0xFF;
    c.MaxTextureWidth = 4096;
    c.MaxVertexW = 1.0f;
    c.FVFCaps = plat::D3DFVFCAPS_PSIZE | 8;
    c.VertexShaderVersion = 0xFFFE0200;
    c.PixelShader1xMaxValue = 0.5f;
    start();
    stop();
    const std::vector<std::string> dump =
        section("\tDeviceType:", "QovGraphics::QovGraphics(): Supported adapter modes:");
    int fields = 0;
    for (const std::string& line : dump)
        if (line.rfind("\t(unsupported)", 0) != 0) ++fields;
    EXPECT_EQ(fields, 53);
    const auto has = [&dump](const std::string& line) {
        return std::find(dump.begin(), dump.end(), line) != dump.end();
    };
    const auto follows = [&dump](const std::string& line, const std::string& next) {
        const auto at = std::find(dump.begin(), dump.end(), line);
        return at != dump.end() && at + 1 != dump.end() && *(at + 1) == next;
    };
    EXPECT_EQ(dump.front(), "\tDeviceType: D3DDEVTYPE_REF");
    EXPECT_EQ(dump[1], "\tAdapterOrdinal: 0");
    // All flags of a field set: no "(unsupported)" line after it.
    EXPECT_TRUE(follows("\tCaps: D3DCAPS_READ_SCANLINE", "\tCaps2: D3DCAPS2_FULLSCREENGAMMA"));
    EXPECT_TRUE(follows("\tCaps2: D3DCAPS2_FULLSCREENGAMMA", "\t(unsupported)  D3DCAPS2_CANCALIBRATEGAMMA"));
    EXPECT_TRUE(follows("\tPresentationIntervals: D3DPRESENT_INTERVAL_IMMEDIATE D3DPRESENT_INTERVAL_TWO",
                        "\t(unsupported)  D3DPRESENT_INTERVAL_ONE D3DPRESENT_INTERVAL_THREE D3DPRESENT_INTERVAL_FOUR"));
    EXPECT_TRUE(follows("\tCursorCaps: D3DCURSORCAPS_COLOR D3DCURSORCAPS_LOWRES", "\tDevCaps:"));
    EXPECT_TRUE(has("\tZCmpCaps: D3DPCMPCAPS_ALWAYS D3DPCMPCAPS_EQUAL D3DPCMPCAPS_GREATER D3DPCMPCAPS_GREATEREQUAL "
                    "D3DPCMPCAPS_LESS D3DPCMPCAPS_LESSEQUAL D3DPCMPCAPS_NEVER D3DPCMPCAPS_NOTEQUAL"));
    EXPECT_TRUE(has("\tMaxTextureWidth: 4096"));
    EXPECT_TRUE(has("\tMaxVertexW: 1.000000"));
    EXPECT_TRUE(follows("\tFVFCaps: D3DFVFCAPS_PSIZE", "\t(unsupported)  D3DFVFCAPS_DONOTSTRIPELEMENTS"));
    EXPECT_TRUE(has("\tFVFCaps&D3DFVFCAPS_TEXCOORDCOUNTMASK: 8"));
    EXPECT_TRUE(has("\tVertexShaderVersion: 0xfffe0200"));
    EXPECT_TRUE(has("\tPixelShaderVersion: 0x0"));
    EXPECT_EQ(dump.back(), "\tPixelShader1xMaxValue: 0.500000");
}
