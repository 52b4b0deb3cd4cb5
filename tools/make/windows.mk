# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# `make test-windows`: the Qt-free core and its tests, and the program's Windows version record,
# cross-built with MinGW-w64 in build-windows/ and run under Wine (tools/windows). About 1 GB of
# packages (the cross compiler, Wine), so not part of `make test`; .ci/run runs it.
WINDOWS_BUILD ?= build-windows

.PHONY: test-windows

test-windows:
	@bash tools/install-deps.sh windows
	@cmake -S tools/windows -B $(WINDOWS_BUILD) --toolchain $(CURDIR)/tools/windows/mingw-w64.cmake --log-level=WARNING
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure
