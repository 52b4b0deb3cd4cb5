# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Thin wrapper around CMake. `make test` and `make run` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: deps
	@$(MAKE) --no-print-directory build
	bash tools/run-tests.sh $(BUILD)

# Only what it runs: the program, not the tests and benchmarks.
run: deps
	@$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) --target quorlane -j $(JOBS)
	bash tools/run-app.sh $(BUILD)

bench: deps
	@$(MAKE) --no-print-directory build
	bash tools/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)

# Further targets (sanitizer runs, fuzzing, screenshots...) each live in a fragment of their own.
include $(wildcard tools/make/*.mk)
