/*
 * Writes small CSV plans into a zip archive on disk, imports them and compares the resulting
 * tables or the exact error text. Plan gives five valid files, With replaces the text of one, Pack
 * writes the archive, and ImportError turns a failed import into its message. Errors start with
 * the archive path, followed where they apply by the file and the line.
 */
#include "telemetry/analytics/zip_events_importer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/serial/zip_archive.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace {

using namespace analytics_test;
using Files = std::vector<engine::serial::ZipEntry>;

// A small valid plan; tests replace single files.
Files Plan() {
  // The texts mix header lines, padded cells, a repeated id, an extra cell and a step row for a
  // funnel that Funnels.csv does not list. The entries sit in a folder, yet are found by file name
  // alone.
  return {{"plan/Events.csv",
           "id,token,type,attached\nStart,tok1,Generic,Base | Extra\n"
           "Base,tok2, Funnel ,\n"},
          {"plan/ObservableParameters.csv", "id\n gpu \ncpu,ignored\n"},
          {"plan/Parameters.csv", "Start,a, b ,,a\nBase\n"},
          {"plan/Funnels.csv", "funnel_id\nid\nonboarding\n"},
          {"plan/FunnelSteps.csv",
           "funnel_id,index,step_id\nonboarding,1,00_first\nother,1,x\nonboarding,2, 00 second\n"}};
}

class ZipEventsImporterTest : public ::testing::Test {
 protected:
  ZipEventsImporterTest() : dir_("zip_events_importer") {}

  // Each call writes to the same path, the one Archive returns, so expected messages can be put
  // together before anything is packed.
  std::filesystem::path Pack(Files files) {
    const auto path = dir_.Dir() / "plan.zip";
    engine::serial::WriteZipEntries(path, files);
    return path;
  }
  Files With(const std::string& name, const std::string& text) {
    Files files = Plan();
    for (auto& file : files) {
      // The name must be one of the five in Plan; any other leaves the plan as it was.
      if (file.name == "plan/" + name) file.data = text;
    }
    return files;
  }
  std::string ImportError(Files files) {
    // Only the importer's own error is turned into text. Success gives "imported", which matches
    // no expected message, and an exception of another type escapes and fails the test.
    try {
      qa::ZipEventsImporter::Import(Pack(std::move(files)));
    } catch (const qa::EventsImportError& e) {
      return e.what();
    }
    return "imported";
  }
  std::string Archive() { return (dir_.Dir() / "plan.zip").string(); }

  TempStore dir_;
};

TEST_F(ZipEventsImporterTest, ReadsTheFiveTablesByTheirRules) {
  const auto plan = qa::ZipEventsImporter::Import(Pack(Plan()));
  ASSERT_EQ(plan.Events.size(), 2u);
  const qa::ZipEvent& start = *plan.Events.Find("Start");
  EXPECT_EQ(start.AdjustToken, "tok1");
  EXPECT_EQ(start.Type, qa::EventType::Generic);
  // Attached ids are split at the bar and trimmed.
  EXPECT_EQ(start.AttachedEvents, (std::vector<std::string>{"Base", "Extra"}));
  EXPECT_EQ(plan.Events.Find("Base")->Type, qa::EventType::Funnel);
  // An empty attached cell still yields one entry, the empty id, and not an empty list.
  EXPECT_EQ(plan.Events.Find("Base")->AttachedEvents, (std::vector<std::string>{""}));
  EXPECT_EQ(plan.ObservableParameters, (std::vector<std::string>{"gpu", "cpu"}));
  // From "Start,a, b ,,a" the cells are trimmed, the empty one is dropped and the second "a" is
  // ignored. A line with just the event id is valid and gives no parameters.
  EXPECT_EQ(plan.Parameters.Find("Start")->Parameters, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(plan.Parameters.Find("Base")->Parameters.empty());
  // Both "funnel_id" and "id" are taken for header lines here, so neither becomes a funnel.
  EXPECT_EQ(plan.Funnels, (std::vector<std::string>{"onboarding"}));
  const qa::ZipFunnelSteps& steps = *plan.FunnelSteps.Find("onboarding");
  // Step ids keep their leading space, unlike the trimmed cells of the other tables.
  EXPECT_EQ(steps.Steps, (std::vector<std::string>{"00_first", " 00 second"}));
  EXPECT_EQ(steps.Indexes, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(plan.FunnelSteps.begin()->first, "onboarding");
}

TEST_F(ZipEventsImporterTest, CarriageReturnsAndAFinalLineFeedLeaveNoTrace) {
  Files files = Plan();
  for (auto& file : files) {
    std::string crlf;
    // Turns every line feed into a carriage return and line feed; the line after puts a UTF-8 byte
    // order mark in front. Left in place, the mark would stick to the first cell and "id" would no
    // longer be seen as a header.
    for (char c : file.data) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    file.data = "\xEF\xBB\xBF" + crlf;
  }
  const auto plan = qa::ZipEventsImporter::Import(Pack(files));
  EXPECT_EQ(plan.FunnelSteps.Find("onboarding")->Steps,
            (std::vector<std::string>{"00_first", " 00 second"}));
  EXPECT_EQ(plan.ObservableParameters, (std::vector<std::string>{"gpu", "cpu"}));
  EXPECT_EQ(plan.Funnels, (std::vector<std::string>{"onboarding"}));
  EXPECT_TRUE(plan.Events.Contains("Start"));
  EXPECT_EQ(qa::SplitTableLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  // Only the final line feed adds no line; an empty line in the middle is kept. In the next check,
  // carriage returns with no line feed after them neither end a line nor vanish.
  EXPECT_EQ(qa::SplitTableLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(qa::SplitTableLines("a\r\rb"), (std::vector<std::string>{"a\r\rb"}));
}

TEST_F(ZipEventsImporterTest, AnEmptyLineInsideAListFileIsTheEmptyId) {
  const auto plan = qa::ZipEventsImporter::Import(Pack(With("Funnels.csv", "a\n\nb\n")));
  EXPECT_EQ(plan.Funnels, (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(ZipEventsImporterTest, AParametersHeaderLineIsAnEventOfItsOwn) {
  // Parameters.csv has no header rule, so its first line is stored like the rest, with
  // "parameters" as the one parameter of "event_id".
  const auto plan =
      qa::ZipEventsImporter::Import(Pack(With("Parameters.csv", "event_id,parameters\nStart,a\n")));
  EXPECT_EQ(plan.Parameters.Find("event_id")->Parameters, (std::vector<std::string>{"parameters"}));
}

TEST_F(ZipEventsImporterTest, ABadLineFailsNamingArchiveFileAndLine) {
  const std::string archive = Archive();
  const std::vector<std::pair<Files, std::string>> cases = {
      {With("Events.csv", "id\nStart,t,Generic\n"),
       ": Events.csv: line 2: expected at least 4 cells, found 3"},
      {With("Events.csv", "Start,t,Generic,\n\nOther,t,Generic,\n"),
       ": Events.csv: line 2: expected at least 4 cells, found 1"},
      {With("Events.csv", "Start,t,Plain,\n"), ": Events.csv: line 1: unknown event type 'Plain'"},
      {With("Events.csv", "A,t,Generic,\nA,u,Funnel,\n"),
       ": Events.csv: line 2: An item with the same key has already been added. Key: A"},
      {With("Parameters.csv", "A,x\nA,y\n"),
       ": Parameters.csv: line 2: An item with the same key has already been added. Key: A"},
      {With("FunnelSteps.csv", "funnel_id,index,step_id\nf,1\n"),
       ": FunnelSteps.csv: line 2: expected at least 3 cells, found 2"},
  };
  for (const auto& [files, message] : cases) EXPECT_EQ(ImportError(files), archive + message);
}

TEST_F(ZipEventsImporterTest, AMissingFileADuplicateNameOrADamagedArchiveFailTheImport) {
  Files missing = Plan();
  // The last entry in Plan is FunnelSteps.csv, the file the message names.
  missing.pop_back();
  EXPECT_EQ(ImportError(missing), Archive() + ": FunnelSteps.csv: file missing");
  Files twice = Plan();
  // The folder is different but the file name is the same, which is enough to clash. This message
  // names no table or line, because the clash is between archive entries.
  twice.push_back({"other/Funnels.csv", "x\n"});
  EXPECT_EQ(ImportError(twice),
            Archive() + ": An item with the same key has already been added. Key: Funnels.csv");

  const auto damaged = dir_.Dir() / "damaged.zip";
  // The text begins with a zip signature but has no archive behind it. The temporary stream closes
  // at the end of the statement, so the bytes are on disk before the import opens the file.
  std::ofstream(damaged) << "PK\x03\x04 not really a zip";
  EXPECT_THROW(qa::ZipEventsImporter::Import(damaged), qa::EventsImportError);
  try {
    qa::ZipEventsImporter::Import(dir_.Dir() / "absent.zip");
  } catch (const qa::EventsImportError& e) {
    EXPECT_NE(std::string(e.what()).find("absent.zip"), std::string::npos);
  }
}

}  // namespace
