# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Thin wrapper around CMake. `make test` and `make run` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps deps-run configure configure-all build test run bench clean

# Only what matters on the terminal: no directory lines from the makes CMake's build runs, no
# configure chatter (its warnings still show).
MAKEFLAGS += --no-print-directory
CONFIGURE = cmake -S . -B $(BUILD) --log-level=WARNING $(CMAKE_FLAGS)

all: build

# The packages for every test (and everything below but `run`), and the fewer `make run` needs.
deps:
	@bash tools/install-deps.sh test

deps-run:
	@bash tools/install-deps.sh run

$(BUILD)/CMakeCache.txt:
	$(CONFIGURE)

configure: $(BUILD)/CMakeCache.txt

# A tree that `make run` configured has no tests or benchmarks; this turns them on in place, and
# what was built stays built.
configure-all: configure
	@grep -qs '^QUORLANE_BUILD_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt \
		&& grep -qs '^QUORLANE_BUILD_BENCH:BOOL=ON' $(BUILD)/CMakeCache.txt \
		|| $(CONFIGURE) -DQUORLANE_BUILD_TESTS=ON -DQUORLANE_BUILD_BENCH=ON

build: configure-all
	cmake --build $(BUILD) -j $(JOBS)

test: deps
	@$(MAKE) build
	bash tools/run-tests.sh $(BUILD)

# Only what it runs: the program, not the tests and benchmarks (a new tree is configured without
# them, as their packages are not installed for it). Without a display, tools/run-app.sh says how
# to get one and ends with status 1; make then stops with its own status, 2.
run: deps-run
	@test -f $(BUILD)/CMakeCache.txt || $(CONFIGURE) -DQUORLANE_BUILD_TESTS=OFF -DQUORLANE_BUILD_BENCH=OFF
	@cmake --build $(BUILD) --target quorlane -j $(JOBS)
	@bash tools/run-app.sh $(BUILD)

bench: deps
	@$(MAKE) build
	bash tools/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)

# Further targets (sanitizer runs, fuzzing, screenshots...) each live in a fragment of their own.
include $(wildcard tools/make/*.mk)
