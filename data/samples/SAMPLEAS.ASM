; SAMPLEAS.ASM - sum_bytes for the sample project.
;
; unsigned sum_bytes(const unsigned char *bytes, unsigned n);
; Returns the sum of the n bytes, modulo 65536, in AX.

        INCLUDE SAMPLEAS.INC

        .CODE
        PUBLIC  _sum_bytes
_sum_bytes PROC
        push    bp
        mov     bp,sp
        push    si
        push    ds
IF @CodeSize
ARGS    EQU     6               ; far return address
ELSE
ARGS    EQU     4
ENDIF
IF PTRSIZE EQ 4
        lds     si,[bp+ARGS]
        mov     cx,[bp+ARGS+4]
ELSE
        mov     si,[bp+ARGS]
        mov     cx,[bp+ARGS+2]
ENDIF
        xor     ax,ax
        xor     dx,dx
        jcxz    done
next:   mov     dl,[si]
        add     ax,dx
        inc     si
        loop    next
done:   pop     ds
        pop     si
        pop     bp
        ret
_sum_bytes ENDP
        END
