# The two commands a newcomer needs: `make run` and `make test`. Both install what is
# missing (Debian packages), then build.

BUILD_DIR := build
DEMO_WINDIR := $(BUILD_DIR)/demo/WINNT
JOBS ?= $(shell nproc)
# Every build made here, CI's too, fails on a compiler warning (`make WERROR=OFF ...` to only
# see them). Both `make run` and `make test` share the one setting, so that going from one to
# the other rebuilds nothing.
WERROR ?= ON

.PHONY: all deps deps-run program build run check test clean sanitize-build fuzz bench windows \
	windows-test deb lint format format-check

all: build

# The packages that make run needs (tools/install-deps.sh run), and those that every other
# command needs: the same and the rest of what make test needs.
deps-run:
	@sh tools/install-deps.sh run

deps:
	@sh tools/install-deps.sh test

CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELTO_WERROR=$(WERROR)

# The program alone, from what make run installs: the build folder has no tests until make
# build, which asks for them (and then requires GoogleTest), configures it again.
program: deps-run
	$(CONFIGURE)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kelto2000

# The program, its tests and the benchmarks.
build: deps
	$(CONFIGURE) -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo Windows folder: a copy of the sample, made once, so that the program's edits stay
# from one run to the next. Delete build/demo to start again from the sample.
$(DEMO_WINDIR)/inf/sysoc.inf: | examples/WINNT/inf/sysoc.inf
	mkdir -p $(@D)
	cp examples/WINNT/inf/sysoc.inf $@

run: program $(DEMO_WINDIR)/inf/sysoc.inf
	WINDIR="$(abspath $(DEMO_WINDIR))" $(BUILD_DIR)/kelto2000

# The quick loop while working: the plain build with its unit and window tests, without the
# Debian package's. make test is the whole gate.
check: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) \
	  -E kelto_package_test

# The plain build's tests include the Debian package's (tests/package_test.sh).
test: build sanitize-build windows format-check
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZE_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(WINDOWS_TEST_RUN)
	$(FUZZ_RUN)
	$(LINT_RUN)

# Kelto2000.exe for Windows 2000, cross-built with mingw-w64, and its tests, which run under
# Wine in a new Japanese prefix each time (tools/wine-run.sh), one after the other; among
# them the plain build's comparison of its setup-file code with kernel32.
WINDOWS_BUILD_DIR := build-windows
WINDOWS_TEST_RUN = sh tools/wine-run.sh $(WINDOWS_BUILD_DIR)/wine-prefix \
	  sh -c 'cd $(WINDOWS_BUILD_DIR) && ctest --output-on-failure'

windows: deps
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKELTO_WERROR=$(WERROR) \
	  -DKELTO_POSIX_TEST_DIR=$(abspath $(BUILD_DIR))/tests
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

# The comparison of the setup-file code with kernel32 is a program of the plain build.
windows-test: build windows
	$(WINDOWS_TEST_RUN)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang,
# which builds the fuzz target too. `make fuzz` runs that for FUZZ_SECONDS, from the seeds
# in fuzz/corpus and tests/fixtures; what it learns stays in the build folder.
SANITIZE_BUILD_DIR := build-asan
FUZZ_SECONDS ?= 60
FUZZ_RUN = mkdir -p $(SANITIZE_BUILD_DIR)/fuzz-corpus $(SANITIZE_BUILD_DIR)/fuzz-artifacts && \
	$(SANITIZE_BUILD_DIR)/fuzz/kelto_profile_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -dict=fuzz/profile.dict -artifact_prefix=$(SANITIZE_BUILD_DIR)/fuzz-artifacts/ \
	  -print_final_stats=1 $(SANITIZE_BUILD_DIR)/fuzz-corpus fuzz/corpus tests/fixtures

sanitize-build: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELTO_FUZZ=ON -DKELTO_WERROR=$(WERROR) -DBUILD_TESTING=ON
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)

fuzz: sanitize-build
	$(FUZZ_RUN)

# The make-removable pass against `sed -i`, in memory and on disk.
# The window's start-up and memory against a minimal Qt window's, under Xvfb.
bench: build
	sh bench/compare.sh $(BUILD_DIR)/bench/kelto_bench
	sh bench/window.sh $(BUILD_DIR)

# The Debian package, from the plain build: build/kelto2000_<version>_<architecture>.deb.
deb: build
	cd $(BUILD_DIR) && cpack -G DEB

# The layers' includes, shellcheck on the shell scripts, and clang-tidy with the checks in
# .clang-tidy on each .cpp file that either build compiles (each build's
# compile_commands.json); clang-format on every tracked .h and .cpp file.
LINT_RUN = JOBS=$(JOBS) sh tools/lint.sh $(BUILD_DIR) $(SANITIZE_BUILD_DIR)
# An empty list would pass for a clean one: fail instead when git lists nothing.
FORMATTED = files=$$(git ls-files '*.h' '*.cpp') && [ -n "$$files" ] || \
	  { echo "git lists no source files" >&2; exit 1; }; clang-format $$files

lint: build sanitize-build
	$(LINT_RUN)

format: deps
	@$(FORMATTED) -i

format-check: deps
	@$(FORMATTED) --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(WINDOWS_BUILD_DIR)
