# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# The end-to-end suite's desktop (tests/e2e): the installed program on Xvfb + openbox.
#   make e2e          runs only the end-to-end journeys (they are part of `make test` too)
#   make screenshots  re-takes the pictures of the windows in docs/, at scale 1 and 2
E2E_PYTHON ?= $(firstword $(wildcard /usr/bin/python3) python3)

.PHONY: e2e screenshots

e2e: deps
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) -R '^e2e\.' --output-on-failure

# Only the program itself is needed for the pictures: build it, install it, run it.
screenshots: deps
	@$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) --target quorlane -j $(JOBS)
	$(E2E_PYTHON) tests/e2e/quorlane_e2e.py screenshots --build $(BUILD) --out docs
