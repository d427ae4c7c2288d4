# The functions of veltrix's bash completion. The build puts the command table above them
# (`veltrix completion-table`: commands, options, which options take a value, positional
# arguments and model names), so they follow the program without a list of their own.

# The ports this machine has, then the other kinds of port string.
_veltrix_ports() {
    local ports m sims=()
    ports=$(veltrix ports 2>/dev/null | cut -f1)
    for m in $_veltrix_models; do sims+=("sim:$m"); done
    COMPREPLY=($(compgen -W "$ports ${sims[*]} tcp: rfc2217:" -- "$cur"))
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *: ]] && compopt -o nospace 2>/dev/null
    [[ $cur == /* ]] && _filedir
    __ltrim_colon_completions "$cur"
}

# Settings files: one extension per model (*.RX01 ... *.RX21), and folders.
_veltrix_settings_files() {
    _filedir "@(${_veltrix_models// /|})"
}

_veltrix() {
    local cur prev words cword
    _init_completion -n : || return

    # The command path so far (veltrix, veltrix_capture ...), and how many positional
    # arguments have been given to it.
    local path=veltrix npos=0 i w var
    for ((i = 1; i < cword; i++)); do
        w=${words[i]}
        var=_veltrix_subs_$path
        if [[ $npos -eq 0 && " ${!var-} " == *" $w "* ]]; then
            path=${path}_${w//[^a-zA-Z0-9]/_}
            continue
        fi
        if [[ $w == -* ]]; then
            var=_veltrix_valued_$path
            [[ $w != *=* && " ${!var-} " == *" $w "* ]] && ((i++))
            continue
        fi
        ((npos++))
    done

    var=_veltrix_valued_$path
    if [[ $prev == -* && " ${!var-} " == *" $prev "* ]]; then
        var=_veltrix_choices_${path}_${prev//[^a-zA-Z0-9]/_}
        if [[ -n ${!var-} ]]; then
            COMPREPLY=($(compgen -W "${!var-}" -- "$cur"))
            return
        fi
        case $prev in
            --model) COMPREPLY=($(compgen -W "$_veltrix_models" -- "$cur")) ;;
            --port) _veltrix_ports ;;
            --parity) COMPREPLY=($(compgen -W "none even odd" -- "$cur")) ;;
            --flow) COMPREPLY=($(compgen -W "none hardware xonxoff" -- "$cur")) ;;
            --data-bits) COMPREPLY=($(compgen -W "7 8" -- "$cur")) ;;
            --stop-bits) COMPREPLY=($(compgen -W "1 2" -- "$cur")) ;;
            --settings) COMPREPLY=($(compgen -W "current user both" -- "$cur")) ;;
            --mode) COMPREPLY=($(compgen -W "active passive" -- "$cur")) ;;
            --check) [[ $path == veltrix_ports ]] && _veltrix_ports || _filedir ;;
            --auto-dir) _filedir -d ;;
            *) _filedir ;;
        esac
        return
    fi

    var=_veltrix_opts_$path
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${!var-}" -- "$cur"))
        return
    fi

    var=_veltrix_subs_$path
    if [[ $npos -eq 0 && -n ${!var-} ]]; then
        COMPREPLY=($(compgen -W "${!var-}" -- "$cur"))
        return
    fi

    # A positional argument: the n-th name the command gives, or its last for a repeated one.
    var=_veltrix_args_$path
    local args=(${!var-})
    [[ ${#args[@]} -eq 0 ]] && return
    local kind=${args[npos]:-${args[${#args[@]} - 1]}}
    var=_veltrix_choices_${path}_${kind//[^a-zA-Z0-9]/_}
    if [[ -n ${!var-} ]]; then
        COMPREPLY=($(compgen -W "${!var-}" -- "$cur"))
        return
    fi
    case $kind in
        MODEL) COMPREPLY=($(compgen -W "$_veltrix_models" -- "$cur")) ;;
        PATH | PATH_A | PATH_B) _veltrix_settings_files ;;
        ASSIGNMENT) ;;
        *) _filedir ;;
    esac
} &&
    complete -F _veltrix veltrix
