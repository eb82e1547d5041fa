// Windows volumes for real, as a Linux desktop mounts them: NTFS images through a loop device
// and ntfs-3g, FAT32 images through fusefat. Everything is mounted in a mount namespace of the
// test's own, so that nothing shows on the host, and WINDIR is unset: the program has to find
// the installation by itself. Mounting needs root, as CI runs; for anyone else the tests are
// skipped.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "component_file/component_roster.h"
#include "component_file/setup_file_location.h"
#include "main_window/frm_main.h"
#include "main_window/texts.h"
#include "platform/posix/mount_table.h"
#include "platform/posix/windows_installations.h"
#include "platform/windows_directory.h"
#include "tests/support/frm_main_support.h"
#include "tests/support/posix_support.h"
#include "tests/support/scripted_form.h"

namespace {

namespace fs = std::filesystem;
namespace texts = main_window::texts;
using component_file::FailureCause;
using form::MsgBoxResult;
using test_support::Exclamation;
using test_support::Information;
using test_support::ReadFile;
using test_support::SampleSetupFile;
using test_support::ScopedWindir;
using test_support::ScriptedForm;
using test_support::ShownSample;
using test_support::TempDir;
using test_support::WriteFile;

// Why the tests cannot mount volumes here; "" when they can, in a namespace of their own.
std::string skip_reason;

// Runs a program and waits for it: its standard output, or nullopt when it failed.
std::optional<std::string> Run(const std::vector<std::string>& command) {
  int output[2];
  if (pipe(output) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(output[1]);
  std::string text;
  std::array<char, 256> chunk;
  for (ssize_t got; (got = read(output[0], chunk.data(), chunk.size())) > 0;) {
    text.append(chunk.data(), static_cast<std::size_t>(got));
  }
  close(output[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return text;
}

enum class Kind { kNtfs, kFat32 };

// An image of a new, empty volume in `folder`, mounted at folder/volume until destroyed.
class Volume {
 public:
  Volume(Kind kind, const std::string& folder, int megabytes)
      : kind_(kind), image_(folder + "/image"), mount_point_(folder + "/volume") {
    fs::create_directories(mount_point_);
    { std::ofstream(image_, std::ios::binary); }
    fs::resize_file(image_, static_cast<std::uintmax_t>(megabytes) << 20);
    const bool made = kind == Kind::kNtfs ? Run({"mkntfs", "-F", "-Q", "-q", image_}).has_value()
                                          : Run({"mkfs.vfat", "-F", "32", image_}).has_value();
    if (!made) return;
    if (kind == Kind::kNtfs) {
      // Through a block device, as a partition is: ntfs-3g mounts it as "fuseblk".
      const std::optional<std::string> device = Run({"losetup", "-f", "--show", image_});
      if (!device || device->size() < 2) return;
      device_ = device->substr(0, device->size() - 1);
    }
    Mount(false);
  }
  ~Volume() {
    Unmount();
    if (!device_.empty()) Run({"losetup", "-d", device_});
  }
  Volume(const Volume&) = delete;
  Volume& operator=(const Volume&) = delete;

  bool Mounted() const { return mounted_; }
  std::string operator/(const std::string& relative) const { return mount_point_ + "/" + relative; }
  const std::string& MountPoint() const { return mount_point_; }

  bool Remount(bool read_only) { return Unmount() && Mount(read_only); }

 private:
  bool Mount(bool read_only) {
    const std::string options = read_only ? "ro" : kind_ == Kind::kNtfs ? "rw" : "rw+";
    mounted_ = (kind_ == Kind::kNtfs ? Run({"ntfs-3g", "-o", options, device_, mount_point_})
                                     : Run({"fusefat", "-o", options, image_, mount_point_}))
                   .has_value();
    return mounted_;
  }
  bool Unmount() {
    if (mounted_ && Run({"umount", mount_point_})) mounted_ = false;
    return !mounted_;
  }

  Kind kind_;
  std::string image_;
  std::string mount_point_;
  std::string device_;
  bool mounted_ = false;
};

class WindowsVolumeTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    // The host's own Windows volumes would be found too.
    ASSERT_TRUE(platform::FindWindowsDirectories().empty()) << "a Windows volume is mounted here";
  }

  // Presses a command's button and says Yes.
  void SayYesTo(const char* button) {
    form_.answers = {MsgBoxResult::kYes};
    form_.Press(button);
  }

  TempDir dir_;
  ScopedWindir windir_{std::nullopt};
  ScriptedForm form_;
  main_window::FrmMain frm_main_{form_};
};

class OneInstallationTest : public WindowsVolumeTest, public testing::WithParamInterface<Kind> {};

TEST_P(OneInstallationTest, IsFoundAndBothCommandsGoThereAndBackByteForByte) {
  const Volume volume(GetParam(), dir_.Path(), 40);
  ASSERT_TRUE(volume.Mounted());
  const std::string setup_file = volume / "WINNT/inf/sysoc.inf";
  WriteFile(setup_file, SampleSetupFile());

  EXPECT_EQ(component_file::LocateIniFile().windows_directories,
            std::vector<std::string>{volume / "WINNT"});
  SayYesTo("Command1");
  EXPECT_EQ(form_.boxes.back(), Information(texts::kMakeRemovableDone));
  EXPECT_EQ(ReadFile(setup_file), ShownSample());
  SayYesTo("Command2");
  EXPECT_EQ(form_.boxes.back(), Information(texts::kRestoreDone));
  EXPECT_EQ(ReadFile(setup_file), SampleSetupFile());
  EXPECT_EQ(dir_.Entries("volume/WINNT/inf"), std::vector<std::string>{"sysoc.inf"});
}

INSTANTIATE_TEST_SUITE_P(NtfsAndFat32, OneInstallationTest,
                         testing::Values(Kind::kNtfs, Kind::kFat32),
                         [](const testing::TestParamInfo<Kind>& info) {
                           return info.param == Kind::kNtfs ? "Ntfs" : "Fat32";
                         });

// boot.ini's folder wins over the other folders of its volume; a second volume's WINDOWS
// counts in any letter case. Two installations: the program changes neither.
TEST_F(WindowsVolumeTest, SeveralInstallationsAreNamedAndNeitherIsChanged) {
  TempDir second_dir;
  const Volume ntfs(Kind::kNtfs, dir_.Path(), 16);
  const Volume fat(Kind::kFat32, second_dir.Path(), 40);
  ASSERT_TRUE(ntfs.Mounted() && fat.Mounted());
  WriteFile(
      ntfs / "boot.ini",
      "[boot loader]\r\ntimeout=30\r\ndefault=multi(0)disk(0)rdisk(0)partition(1)\\WIN2K\r\n"
      "[operating systems]\r\nmulti(0)disk(0)rdisk(0)partition(1)\\WIN2K=\"Windows 2000\"\r\n");
  for (const std::string& file : {ntfs / "Win2k/inf/sysoc.inf", ntfs / "WINNT/inf/sysoc.inf",
                                  fat / "windows/INF/SYSOC.INF"}) {
    WriteFile(file, SampleSetupFile());
  }

  // fusefat keeps a name that fits 8.3 in capitals: the folder is named as the volume has it.
  const std::vector<std::string> found = {
      ntfs / "Win2k", fat / fs::directory_iterator(fat.MountPoint())->path().filename().string()};
  EXPECT_EQ(platform::posix::WindowsDirectoriesOn(platform::posix::CurrentMounts()), found);
  SayYesTo("Command1");
  EXPECT_EQ(form_.boxes.back(), Exclamation(texts::SeveralWindowsDirectories(found)));

  // The table decides what is looked at: the same volume bound to a second place counts once,
  // and a folder that holds an installation counts by the type its table line gives it.
  TempDir bound;
  ASSERT_EQ(mount(ntfs.MountPoint().c_str(), bound.Path().c_str(), nullptr, MS_BIND, nullptr), 0);
  WriteFile(dir_ / "plain/WINNT/inf/sysoc.inf", SampleSetupFile());
  std::vector<platform::posix::Mount> table = platform::posix::CurrentMounts();
  table.push_back({dir_ / "plain", "nfs4", "server:/export"});
  EXPECT_EQ(platform::posix::WindowsDirectoriesOn(table), found);
  table.push_back({dir_ / "plain", "ntfs3", "/dev/sdz1"});
  std::vector<std::string> with_plain = found;
  with_plain.push_back(dir_ / "plain/WINNT");
  EXPECT_EQ(platform::posix::WindowsDirectoriesOn(table), with_plain);
  EXPECT_EQ(umount(bound.Path().c_str()), 0);
  for (const std::string& file : {ntfs / "Win2k/inf/sysoc.inf", ntfs / "WINNT/inf/sysoc.inf",
                                  fat / "windows/INF/SYSOC.INF"}) {
    EXPECT_EQ(ReadFile(file), SampleSetupFile()) << file;
  }
}

std::vector<std::string_view> Roster() {
  return {component_file::kComponentRoster.begin(), component_file::kComponentRoster.end()};
}

TEST_F(WindowsVolumeTest, AReadOnlyVolumeIsLeftAloneAndSaidSo) {
  Volume volume(Kind::kNtfs, dir_.Path(), 16);
  ASSERT_TRUE(volume.Mounted());
  const std::string setup_file = volume / "WINNT/inf/sysoc.inf";
  WriteFile(setup_file, SampleSetupFile());
  ASSERT_TRUE(volume.Remount(true));

  SayYesTo("Command1");
  EXPECT_EQ(form_.boxes.back(), Exclamation(texts::ComponentsNotChanged(Roster(), setup_file,
                                                                        {FailureCause::kNoRight})));
  EXPECT_EQ(ReadFile(setup_file), SampleSetupFile());
}

TEST_F(WindowsVolumeTest, AFullVolumeIsLeftAsItWasAndSaidSo) {
  const Volume volume(Kind::kNtfs, dir_.Path(), 16);
  ASSERT_TRUE(volume.Mounted());
  const std::string setup_file = volume / "WINNT/inf/sysoc.inf";
  WriteFile(setup_file, SampleSetupFile());
  {
    // Every cluster taken: the next block that anything needs is not to be had.
    std::FILE* fill = std::fopen((volume / "fill").c_str(), "wb");
    ASSERT_NE(fill, nullptr);
    const std::string chunk(65536, 'x');
    while (std::fwrite(chunk.data(), 1, chunk.size(), fill) == chunk.size() &&
           std::fflush(fill) == 0) {
    }
    std::fclose(fill);
  }

  SayYesTo("Command1");
  EXPECT_EQ(form_.boxes.back(), Exclamation(texts::ComponentsNotChanged(
                                    Roster(), setup_file, {FailureCause::kDiskFull})));
  EXPECT_EQ(ReadFile(setup_file), SampleSetupFile());
  // No temporary file is left. The lock file may be: a full FUSE volume has no room to keep
  // it removed while it is held; it blocks nobody, and the next write removes it.
  std::vector<std::string> left = dir_.Entries("volume/WINNT/inf");
  std::erase(left, "sysoc.inf.kelto-lock");
  EXPECT_EQ(left, std::vector<std::string>{"sysoc.inf"});
  fs::remove(volume / "fill");
  SayYesTo("Command1");
  EXPECT_EQ(form_.boxes.back(), Information(texts::kMakeRemovableDone));
  EXPECT_EQ(dir_.Entries("volume/WINNT/inf"), std::vector<std::string>{"sysoc.inf"});
}

}  // namespace

// A chroot may not make a mount namespace of its own.
bool InChroot() {
  struct stat root;
  struct stat first_process_root;
  return stat("/", &root) == 0 && stat("/proc/1/root", &first_process_root) == 0 &&
         (root.st_dev != first_process_root.st_dev || root.st_ino != first_process_root.st_ino);
}

// Sets up the mount namespace when the tests run (not when they are only listed).
class PrivateMounts : public testing::Environment {
 public:
  void SetUp() override {
    if (geteuid() != 0) {
      skip_reason = "mounting volumes needs root";
    } else if (InChroot()) {
      skip_reason = "a chroot cannot have mounts of its own";
    } else {
      // As root anywhere else, the tests must run.
      ASSERT_EQ(unshare(CLONE_NEWNS), 0) << std::strerror(errno);
      ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0)
          << std::strerror(errno);
    }
  }
};

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new PrivateMounts);
  return RUN_ALL_TESTS();
}
