# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Hardening runs: every test under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer
# (`make test-asan`), the fuzzers for longer than the tests run them (`make fuzz`), the long monkey
# session (`make monkey`) and the leak check of a whole session (`make leak-check`).

ASAN_BUILD ?= build-asan
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined

# Any report ends the process with status 86, so the test that caused it fails (86 is not the GUI
# tests' 77, "skipped"). The runtimes share that one status: an AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer report all exit with it, so the status says only "a sanitizer
# reported". tools/run-tests.sh names each failed test's report from its own text
# (tools/sanitizer-reports.py). Leaks are checked at every exit; only the system libraries' own,
# listed and explained in the suppression file, are let through. The build keeps every library
# loaded until exit (QUORLANE_SANITIZER_RUN; tools/sanitizers/sanitizers.cmake says why).
ASAN_OPTIONS_HARDENING := halt_on_error=1:exitcode=86:abort_on_error=0:detect_leaks=1:strict_init_order=1:check_initialization_order=1:detect_stack_use_after_return=1
UBSAN_OPTIONS_HARDENING := halt_on_error=1:exitcode=86:print_stacktrace=1:report_error_type=1
LSAN_OPTIONS_HARDENING := suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0:exitcode=86

SANITIZER_ENV = ASAN_OPTIONS=$(ASAN_OPTIONS_HARDENING) UBSAN_OPTIONS=$(UBSAN_OPTIONS_HARDENING) \
	LSAN_OPTIONS=$(LSAN_OPTIONS_HARDENING)

FUZZ_SECONDS ?= 60
MONKEY_EVENTS ?= 100000
MONKEY_BUILD ?= $(BUILD)

.PHONY: test-asan fuzz monkey leak-check

# Line tables are all the debug information a report's stack needs (file and line of each frame),
# and the build takes about a third less time than with full debug information.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLANE_BUILD_BENCH=OFF \
		-DQUORLANE_SANITIZER_RUN=ON -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) bash tools/run-tests.sh $(ASAN_BUILD)

# Both fuzzers, each for FUZZ_SECONDS, from a corpus kept in the build tree between runs; a crash
# or a disagreement with the fuzzer's model stops the run and leaves the input beside the corpus.
define run_fuzzer
	@bin=$(BUILD)/tests/fuzz/$(1); \
	if [ ! -x "$$bin" ]; then echo "fuzz: $$bin was not built (needs clang++ and libclang-rt-14-dev)"; exit 1; fi; \
	mkdir -p $(BUILD)/fuzz-corpus/$(1); \
	echo "== $(1) for $(FUZZ_SECONDS) s"; \
	"$$bin" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$(BUILD)/fuzz-corpus/$(1)- \
		$(2) $(BUILD)/fuzz-corpus/$(1) 2>&1 | grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)|NEW_FUNC'; \
	exit $${PIPESTATUS[0]}
endef

fuzz: SHELL := /bin/bash
fuzz: deps
	@$(MAKE) --no-print-directory build
	$(call run_fuzzer,amount_format_fuzzer,-max_len=32)
	$(call run_fuzzer,spin_edit_text_fuzzer,-max_len=256 -dict=tests/fuzz/spin_edit_text.dict)

# The long monkey session. SEED=N replays one; without it a new seed is drawn (and printed).
# MONKEY_BUILD=$(ASAN_BUILD) runs it under the sanitizers (after `make test-asan` built it).
monkey: deps
	@if [ "$(MONKEY_BUILD)" = "$(BUILD)" ]; then $(MAKE) --no-print-directory build; fi
	$(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen LC_ALL=C QUORLANE_MONKEY_EVENTS=$(MONKEY_EVENTS) \
		$(if $(SEED),QUORLANE_MONKEY_SEED=$(SEED)) $(MONKEY_BUILD)/tests/monkey/quorlane_monkey

leak-check: deps
	@$(MAKE) --no-print-directory build
	bash tools/leak-check.sh $(BUILD)
