# The two commands a newcomer needs: `make run` and `make test`. Both install what is
# missing (Debian packages), then build.

BUILD_DIR := build
DEMO_WINDIR := $(BUILD_DIR)/demo/WINNT
JOBS ?= $(shell nproc)

.PHONY: all deps build run test clean

all: build

deps:
	@sh tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo Windows folder: a copy of the sample, made once, so that the program's edits stay
# from one run to the next. Delete build/demo to start again from the sample.
$(DEMO_WINDIR)/inf/sysoc.inf: | examples/WINNT/inf/sysoc.inf
	mkdir -p $(@D)
	cp examples/WINNT/inf/sysoc.inf $@

run: build $(DEMO_WINDIR)/inf/sysoc.inf
	WINDIR="$(abspath $(DEMO_WINDIR))" $(BUILD_DIR)/kelto2000

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
