// Every command the page may call, one line each. A command lives in commands/<name>.cpp and defines
// `Command <name>_command()`.
VELORT_COMMAND(save_file_to_downloads)
VELORT_COMMAND(show_in_folder)
VELORT_COMMAND(exit_app)
VELORT_COMMAND(calculate_results)
