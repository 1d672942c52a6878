/*
 * Registers two mutually exclusive folder options and resolves them to one path: data first, then
 * profile, then the user's profile folder.
 */
#include "cli/data_folder_option.h"

#include "platform/profile_path.h"

namespace quorrel {

void DataFolderOptions::AddTo(CLI::App& app) {
  CLI::Option* profile_option =
      app.add_option("--profile", profile, "profile folder that holds Brindlewick/Quorrel/Data/")
          ->type_name("DIR");
  app.add_option("--data", data, "the data folder itself")->type_name("DIR")->excludes(profile_option);
}

std::string DataFolderOptions::DataFolderPath() const {
  // The empty test comes first because back() needs a character; "races" becomes "races/".
  if (!data.empty()) return data.back() == '/' ? data : data + "/";
  return DataFolder(profile.empty() ? UserProfilePath() : profile);
}

}  // namespace quorrel
